/*
 * Serves the port-server COM interface from a CSimDevice's simulated line: writes and reads that
 * would go to a serial port act on the device's line directly. CSimQuorviClient keeps the port
 * name, the baud and an open flag. OpenPort needs a name and a line that is not down, and a failed
 * write closes the port again. Port outcomes travel in the error-code out parameter, while the
 * HRESULT reports null pointers and, through Guarded, allocation failures. CreateSimQuorviClient
 * builds the reference-counted object and hands out the interface asked for.
 */
#include "SimQuorviClient.h"

#include "CodePageText.h"
#include "DeviComm.h"
#include "QuorviCodes.h"
#include "com/ComServer.h"

#include <algorithm>
#include <new>
#include <string>

using namespace quorvi;

namespace {

// The baud GetPortParam reports until SetPortParam stores another.
constexpr long kClientBaud = 460800;
constexpr long kByteSize = 8;
// Returned by GetVer whatever its first argument.
constexpr wchar_t kVersion[] = L"[phonesim]";

class CSimQuorviClient : public com::DualDispatch<IQuorviClient>,
                         public com::EmptyConnectionPointContainer {
public:
    explicit CSimQuorviClient(std::shared_ptr<CSimDevice> device) : device_(std::move(device)) {}

    // QueryInterface answers only these three interfaces.
    void* FindInterface(REFIID iid) {
        return com::FindInterface<IQuorviClient, IDispatch, IConnectionPointContainer>(this, iid);
    }

    HRESULT STDMETHODCALLTYPE SetPort(BSTR bstrPortName) override {
        // Guarded because copying the name may allocate.
        return Guarded([&] { portName_ = com::ViewOf(bstrPortName); });
    }

    HRESULT STDMETHODCALLTYPE GetPort(BSTR* pbstrPortName) override {
        if (!pbstrPortName)
            return E_POINTER;
        *pbstrPortName = nullptr;
        return Guarded([&] { *pbstrPortName = com::Bstr(portName_).Detach(); });
    }

    HRESULT STDMETHODCALLTYPE SetPortParam(int iOption, long lParam, long* plErrCode) override {
        if (!plErrCode)
            return E_POINTER;
        // The apply option is accepted here but is not a line option, so GetPortParam calls it
        // unknown. Of the line options, only the baud is kept; the others are acknowledged and
        // forgotten.
        bool known = IsLineOption(iOption) || OptionOf(iOption) == DeviComm::kOptionApply;
        *plErrCode = known ? kOk : kUnknownOption;
        if (OptionOf(iOption) == DeviComm::kOptionBaud)
            baud_ = lParam;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetPortParam(int iOption, long* plParam, long* plErrCode) override {
        if (!plParam || !plErrCode)
            return E_POINTER;
        *plParam = OptionOf(iOption) == DeviComm::kOptionBaud       ? baud_
                   : OptionOf(iOption) == DeviComm::kOptionByteSize ? kByteSize
                                                                    : 0;
        *plErrCode = IsLineOption(iOption) ? kOk : kUnknownOption;
        return S_OK;
    }

    // Any port name reaches the simulator, as long as there is one and the line is there.
    HRESULT STDMETHODCALLTYPE OpenPort(long* plErrCode) override {
        if (!plErrCode)
            return E_POINTER;
        // A reopen recomputes the flag, so a port whose line has gone down stays closed.
        open_ = !portName_.empty() && !device_->Line().IsDown();
        if (open_)
            device_->Line().Reset();
        *plErrCode = open_ ? kOk : kOpenFailed;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE ClosePort(long* plErrCode) override {
        if (!plErrCode)
            return E_POINTER;
        open_ = false;
        *plErrCode = kOk;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE IsPortOpen(long* pbOpen) override {
        if (!pbOpen)
            return E_POINTER;
        *pbOpen = open_ ? 1 : 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SendCmd(BSTR bstrCmd, long* plErrCode) override {
        if (!plErrCode)
            return E_POINTER;
        return Guarded([&] {
            // Empty command text reports success without writing, even on a closed port.
            std::string bytes = TextToCodePage(com::ViewOf(bstrCmd), CP_OEMCP);
            *plErrCode = bytes.empty() ? kOk : Write(bytes.data(), bytes.size());
        });
    }

    HRESULT STDMETHODCALLTYPE RecvCmd(BSTR* pbstrRecv, long* plRecvLen, long* plErrCode) override {
        if (!pbstrRecv || !plRecvLen || !plErrCode)
            return E_POINTER;
        *pbstrRecv = nullptr;
        *plRecvLen = 0;
        *plErrCode = kOk;
        return Guarded([&] {
            // Takes everything available in one read; a closed port reads nothing.
            std::string bytes = open_ ? device_->Line().Read(device_->Line().Available()) : "";
            // The text stops at the first NUL, but the length reported counts every byte read, so
            // it can exceed the text.
            std::string text = bytes.substr(0, bytes.find('\0'));
            *pbstrRecv = com::Bstr(CodePageToText(text, kAnsiCodePage)).Detach();
            *plRecvLen = static_cast<long>(bytes.size());
        });
    }

    HRESULT STDMETHODCALLTYPE DataInQueue(long* plDataLen) override {
        if (!plDataLen)
            return E_POINTER;
        *plDataLen = open_ ? static_cast<long>(device_->Line().Available()) : 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE ClearRx(long* plErrCode) override {
        if (!plErrCode)
            return E_POINTER;
        // The line is cleared whether or not the port is open.
        device_->Line().DiscardDue();
        *plErrCode = kOk;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SendData(VARIANT* pvarData, long lDataLen, long* plErrCode) override {
        if (!plErrCode)
            return E_POINTER;
        *plErrCode = kOk;
        if (!pvarData || lDataLen <= 0)
            return S_OK;
        // Only a one-dimensional byte array is sent. Any other variant reports the unknown-option
        // code, with the HRESULT still S_OK.
        if (pvarData->vt != (VT_ARRAY | VT_UI1) || !pvarData->parray ||
            SafeArrayGetDim(pvarData->parray) != 1) {
            *plErrCode = kUnknownOption;
            return S_OK;
        }
        const com::SafeArrayData<uint8_t> access(pvarData->parray);
        // Sends the smaller of the array's length and lDataLen; for a 10-byte array and lDataLen
        // 4, that is 4 bytes.
        size_t count = std::min<size_t>(pvarData->parray->rgsabound[0].cElements, lDataLen);
        if (count > 0)
            *plErrCode = access.Data() ? Write(access.Data(), count) : kUnknownOption;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE RecvData(VARIANT* pvarData, long lBufLen, long* plRecvLen,
                                       long* plErrCode) override {
        if (!pvarData || !plRecvLen || !plErrCode)
            return E_POINTER;
        // The variant is emptied before any early return, so the caller always gets a valid,
        // possibly empty, variant.
        VariantInit(pvarData);
        *plRecvLen = 0;
        *plErrCode = kOk;
        size_t waiting = open_ ? device_->Line().Available() : 0;
        // Nothing waiting, a closed port or no buffer room is an empty result, not an error.
        if (waiting == 0 || lBufLen <= 0)
            return S_OK;
        size_t count = std::min<size_t>(waiting, lBufLen);
        // The array is allocated before reading, so an allocation failure leaves the bytes on the
        // line.
        com::SafeArray array(SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(count)));
        const com::SafeArrayData<uint8_t> access(array.Get());
        if (!access.Data())
            return E_OUTOFMEMORY;
        std::string bytes = device_->Line().Read(count);
        std::copy(bytes.begin(), bytes.end(), access.Data());
        pvarData->vt = VT_ARRAY | VT_UI1;
        // Detach hands the array to the caller's VARIANT, which then owns it.
        pvarData->parray = array.Detach();
        *plRecvLen = static_cast<long>(bytes.size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetVer(long, BSTR* pbstrVer) override {
        if (!pbstrVer)
            return E_POINTER;
        *pbstrVer = nullptr;
        return Guarded([&] { *pbstrVer = com::Bstr(kVersion).Detach(); });
    }

    // The simulated line has no modem lines and no flow control to switch.
    HRESULT STDMETHODCALLTYPE SetDtrRts(long, long, long* plErrCode) override {
        if (!plErrCode)
            return E_POINTER;
        *plErrCode = kOk;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SwitchFlowControl(unsigned char, long* plErrCode) override {
        if (!plErrCode)
            return E_POINTER;
        *plErrCode = kOk;
        return S_OK;
    }

private:
    // Only std::bad_alloc is turned into an HRESULT; any other exception leaves the method.
    template <class Body> static HRESULT Guarded(Body&& body) {
        try {
            body();
            return S_OK;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    // Options are unsigned on the port; a negative one is no option there either.
    static unsigned OptionOf(int option) { return static_cast<unsigned>(option); }
    // With a 32-bit unsigned, -1 becomes 4294967295, which exceeds kOptionStopBits.
    static bool IsLineOption(int option) { return OptionOf(option) <= DeviComm::kOptionStopBits; }

    // Like the real port: writing to a closed port fails, and a line that went away fails the
    // write and closes the port.
    long Write(const void* bytes, size_t count) {
        if (!open_)
            return kPortNotOpen;
        if (!device_->Line().Write(bytes, count)) {
            open_ = false;
            return kWriteFailed;
        }
        return kOk;
    }

    std::shared_ptr<CSimDevice> device_;
    std::wstring portName_;
    long baud_ = kClientBaud;
    bool open_ = false;
};

} // namespace

HRESULT CreateSimQuorviClient(std::shared_ptr<CSimDevice> device, IQuorviClient** client) {
    if (!client)
        return E_POINTER;
    *client = nullptr;
    if (!device)
        return E_INVALIDARG;
    try {
        // The temporary reference keeps the object alive through QueryInterface. After Release,
        // only the reference QueryInterface handed out, if any, is left.
        auto* object = new com::ComObject<CSimQuorviClient>(std::move(device));
        object->AddRef();
        HRESULT result = object->QueryInterface(IID_PPV_ARGS(client));
        object->Release();
        return result;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}
