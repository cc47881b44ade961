// A serial-port server that plays a script, for the port link's own tests: it records every
// command text the link sends, and hands out reply text in chunks, one chunk per receive, so a
// test decides exactly what has arrived at each poll.
#pragma once

#include "QuorviServer.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct QuorviScript {
    // Chunks that have arrived and wait to be received, one per RecvCmd.
    std::deque<std::wstring> arriving;
    // Called with every text sent; the chunks it gives arrive after those still waiting.
    std::function<std::vector<std::wstring>(const std::wstring& sent)> respond;
    // How often OpenPort fails (with the server's "cannot open") before it succeeds.
    int openFailures = 0;
    // Every method fails with this HRESULT when it is a failure.
    HRESULT callResult = S_OK;

    std::vector<std::wstring> sent;
    int openCalls = 0;
    int closeCalls = 0;
    int clearRxCalls = 0;
    std::wstring portName;
};

HRESULT CreateScriptedQuorvi(std::shared_ptr<QuorviScript> script,
                             Microsoft::WRL::ComPtr<IQuorviClient>& server);

// A link factory that hands out scripted servers.
inline QuorviFactory ScriptedFactory(std::shared_ptr<QuorviScript> script) {
    return [script](Microsoft::WRL::ComPtr<IQuorviClient>& server) {
        return CreateScriptedQuorvi(script, server);
    };
}
