// Where the port link gets its serial-port server from. The program always creates Quorvi by
// its ProgID; engine tests hand the link a factory that gives it a simulated phone instead.
#pragma once

#include "Quorvi.h"

#include <windows.h>
#include <wrl/client.h>

#include <functional>

using QuorviFactory = std::function<HRESULT(Microsoft::WRL::ComPtr<IQuorviClient>& server)>;

inline constexpr wchar_t kQuorviProgId[] = L"Quorvi.QuorviClient";

// Creates "Quorvi.QuorviClient" the way the program creates every component, and asks it for
// IQuorviClient.
HRESULT CreateQuorviServer(Microsoft::WRL::ComPtr<IQuorviClient>& server);
