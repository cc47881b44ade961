/*
 * Serves a COM serial-port server over a QuorviScript that the test shares. Each method returns
 * script_->callResult as its HRESULT, and SendCmd records the text sent. SendCmd passes that text
 * to the script's respond callback and queues the chunks it gives either in arriving or, when
 * repliesCrossTheLine is set, in crossing. DataInQueue moves one crossing chunk into arriving on
 * each call, and RecvCmd hands out one arriving chunk on each call. Because the script is shared,
 * a test can read and change the server's state between calls.
 */
#include "ScriptedQuorvi.h"

#include "QuorviCodes.h"

#include "com/Automation.h"
#include "com/ComObject.h"
#include "com/DualDispatch.h"

namespace {

class CScriptedQuorvi : public com::DualDispatch<IQuorviClient> {
public:
    explicit CScriptedQuorvi(std::shared_ptr<QuorviScript> script) : script_(std::move(script)) {}

    // Answers a query for IQuorviClient or IDispatch with this object.
    void* FindInterface(REFIID iid) {
        return com::FindInterface<IQuorviClient, IDispatch>(this, iid);
    }

    HRESULT STDMETHODCALLTYPE SetPort(BSTR name) override {
        script_->portName = com::ViewOf(name);
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE GetPort(BSTR* name) override {
        *name = com::Bstr(script_->portName).Detach();
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE SetPortParam(int, long, long* code) override {
        *code = quorvi::kOk;
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE GetPortParam(int, long* value, long* code) override {
        *value = 0;
        *code = quorvi::kOk;
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE OpenPort(long* code) override {
        ++script_->openCalls;
        *code = script_->openCalls <= script_->openFailures ? quorvi::kOpenFailed : quorvi::kOk;
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE ClosePort(long* code) override {
        ++script_->closeCalls;
        *code = quorvi::kOk;
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE IsPortOpen(long* open) override {
        *open = 1;
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE SendCmd(BSTR text, long* code) override {
        script_->sent.emplace_back(com::ViewOf(text));
        if (script_->respond) {
            // The queue is chosen once for the whole reply, so all its chunks go the same way.
            auto& reached = script_->repliesCrossTheLine ? script_->crossing : script_->arriving;
            for (std::wstring& chunk : script_->respond(script_->sent.back())) {
                reached.push_back(std::move(chunk));
            }
        }
        *code = quorvi::kOk;
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE RecvCmd(BSTR* text, long* length, long* code) override {
        std::wstring chunk;
        // With nothing waiting, the receive gives an empty chunk of length 0.
        if (!script_->arriving.empty()) {
            chunk = std::move(script_->arriving.front());
            script_->arriving.pop_front();
        }
        *length = static_cast<long>(chunk.size());
        *text = com::Bstr(chunk).Detach();
        *code = quorvi::kOk;
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE DataInQueue(long* count) override {
        // Each poll brings in at most one crossing chunk, so a reply of n chunks takes n polls to
        // arrive fully.
        if (!script_->crossing.empty()) {
            script_->arriving.push_back(std::move(script_->crossing.front()));
            script_->crossing.pop_front();
        }
        *count =
            script_->arriving.empty() ? 0 : static_cast<long>(script_->arriving.front().size());
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE ClearRx(long* code) override {
        ++script_->clearRxCalls;
        // Only chunks already arrived are dropped; crossing chunks still arrive on later polls.
        script_->arriving.clear();
        *code = quorvi::kOk;
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE SendData(VARIANT*, long, long* code) override {
        *code = quorvi::kOk;
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE RecvData(VARIANT* data, long, long* length, long* code) override {
        // The data is left empty and its length 0; no data transfer is scripted.
        VariantInit(data);
        *length = 0;
        *code = quorvi::kOk;
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE GetVer(long, BSTR* version) override {
        *version = com::Bstr(L"scripted").Detach();
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE SetDtrRts(long, long, long* code) override {
        *code = quorvi::kOk;
        return script_->callResult;
    }
    HRESULT STDMETHODCALLTYPE SwitchFlowControl(unsigned char, long* code) override {
        *code = quorvi::kOk;
        return script_->callResult;
    }

private:
    std::shared_ptr<QuorviScript> script_;
};

} // namespace

HRESULT CreateScriptedQuorvi(std::shared_ptr<QuorviScript> script,
                             Microsoft::WRL::ComPtr<IQuorviClient>& server) {
    // The script's shared pointer moves into the new object, which keeps it alive for as long as
    // the server lives.
    auto* object = new com::ComObject<CScriptedQuorvi>(std::move(script));
    object->AddRef();
    // The query runs between a matching AddRef and Release, so server is given the interface with
    // its own reference when the query succeeds.
    const HRESULT result = object->QueryInterface(IID_PPV_ARGS(&server));
    object->Release();
    return result;
}
