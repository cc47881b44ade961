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
    // When set, what respond gives is still crossing the line when the command has gone: each
    // look at the queue (DataInQueue) brings one more chunk in, and ClearRx does not reach the
    // chunks still on their way. So a reply may arrive just after the link cleared the queue for
    // the command after it, as it does from a phone whose answers come a moment late.
    bool repliesCrossTheLine = false;
    // The chunks still on their way, oldest first.
    std::deque<std::wstring> crossing;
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
