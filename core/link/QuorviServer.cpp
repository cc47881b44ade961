/*
 * Creates the Quorvi component by its ProgID and queries it for IQuorviClient, returning the first
 * failing HRESULT.
 */
#include "QuorviServer.h"

#include "com/ComponentCreation.h"

HRESULT CreateQuorviServer(Microsoft::WRL::ComPtr<IQuorviClient>& server) {
    Microsoft::WRL::ComPtr<IUnknown> object;
    const HRESULT result = com::CreateComponent(kQuorviProgId, object);
    return FAILED(result) ? result : object.As(&server);
}
