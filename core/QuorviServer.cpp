/*
 * Creates the Quorvi companion by its ProgID and returns it as IQuorviClient, or the failing
 * HRESULT of the creation.
 */
#include "QuorviServer.h"

#include "CompanionClient.h"

HRESULT CreateQuorviServer(Microsoft::WRL::ComPtr<IQuorviClient>& server) {
    Microsoft::WRL::ComPtr<IUnknown> object;
    const HRESULT result = CreateCompanion(kQuorviProgId, object);
    return FAILED(result) ? result : object.As(&server);
}
