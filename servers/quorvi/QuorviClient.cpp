/*
 * Implements the IQuorviClient methods by forwarding to the object's own DeviComm port_, turning
 * BSTRs and VARIANT byte arrays into byte vectors and back. Each method first checks its
 * out-pointers (E_POINTER), then writes a result code into its last out-parameter. Allocations run
 * inside Guarded, so running out of memory becomes E_OUTOFMEMORY instead of an exception. SetPort
 * stores portName_ and SetPortParam records a baud in baud_; both are read later by OpenPort,
 * which chooses between opening by number and opening by device name. Text goes out in the OEM
 * code page and comes back from the ANSI code page.
 */
#include "QuorviClient.h"

#include "PortChoice.h"
#include "QuorviCodes.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <vector>

using namespace quorvi;

namespace {

// Runs a method body that may run out of memory; no exception crosses the interface.
template <class Body> HRESULT Guarded(Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// Command text goes to the phone in the OEM code page, without a terminating NUL.
std::vector<uint8_t> ToOemBytes(std::wstring_view text) {
    const int length = static_cast<int>(text.size());
    // The first call passes no buffer, so it only measures the output; for example, "AT" gives 2.
    // A failed conversion returns 0, which leaves an empty vector, and SendCmd then sends nothing.
    const int size =
        WideCharToMultiByte(CP_OEMCP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::vector<uint8_t> bytes(std::max(size, 0));
    WideCharToMultiByte(CP_OEMCP, 0, text.data(), length, reinterpret_cast<char*>(bytes.data()),
                        size, nullptr, nullptr);
    return bytes;
}

// Received bytes are text in the ANSI code page that ends at the first NUL, if there is one.
std::wstring FromAnsiText(std::span<const uint8_t> bytes) {
    // The length stops at the first NUL, so later bytes are dropped: {'O','K',0,'x'} gives "OK".
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    const int length = static_cast<int>(end - bytes.begin());
    const char* text = reinterpret_cast<const char*>(bytes.data());
    const int size = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::wstring wide(std::max(size, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), size);
    return wide;
}

// The bytes of a one-dimensional byte array held in a VARIANT (or referenced by it), at most
// limit of them; none when the VARIANT holds no such array.
std::optional<std::vector<uint8_t>> BytesOf(const VARIANT& data, long limit) {
    SAFEARRAY* array = nullptr;
    if (data.vt == (VT_ARRAY | VT_UI1)) {
        array = data.parray;
    } else if (data.vt == (VT_BYREF | VT_ARRAY | VT_UI1) && data.pparray) {
        array = *data.pparray;
    }
    LONG lower = 0;
    LONG upper = -1;
    if (!array || SafeArrayGetDim(array) != 1 || SafeArrayGetElemsize(array) != 1 ||
        FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(array, 1, &upper))) {
        return std::nullopt;
    }
    // The count is worked out in 64 bits so that upper - lower + 1 cannot overflow LONG. An empty
    // array has upper = lower - 1, which gives 0. The clamp then caps it at limit: a 10-byte array
    // with limit 4 gives 4 bytes, and with limit 20 gives 10.
    const LONGLONG elements = LONGLONG{upper} - lower + 1;
    const size_t count = static_cast<size_t>(std::clamp<LONGLONG>(elements, 0, limit));
    const com::SafeArrayData<uint8_t> access(array);
    // An empty array may have no data pointer, so that case is refused only when there are bytes
    // to copy.
    if (count > 0 && !access.Data()) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(access.Data(), access.Data() + count);
}

} // namespace

HRESULT STDMETHODCALLTYPE CQuorviClient::SetPort(BSTR bstrPortName) {
    return Guarded([&] {
        portName_ = com::ViewOf(bstrPortName);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CQuorviClient::GetPort(BSTR* pbstrPortName) {
    if (!pbstrPortName) {
        return E_POINTER;
    }
    *pbstrPortName = nullptr;
    return Guarded([&] {
        *pbstrPortName = com::Bstr(portName_).Detach();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CQuorviClient::SetPortParam(int iOption, long lParam, long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    *plErrCode = port_.SetPortParam(static_cast<unsigned>(iOption), lParam);
    // baud_ is stored even when port_ refused the value, and OpenPort passes it to port_ again at
    // every opening.
    if (iOption == DeviComm::kOptionBaud) {
        baud_ = lParam;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CQuorviClient::GetPortParam(int iOption, long* plParam, long* plErrCode) {
    if (!plParam || !plErrCode) {
        return E_POINTER;
    }
    *plErrCode = port_.GetPortParam(iOption, *plParam);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CQuorviClient::OpenPort(long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        // For example, "COM3" opens by number 3 and "CNCA0" opens as a device name.
        const PortChoice choice = ChoosePort(portName_);
        if (choice.deviceName.empty()) {
            port_.SetPortNumber(choice.number, baud_);
        } else {
            port_.SetPortName(choice.deviceName, baud_);
        }
        *plErrCode = port_.OpenDevice();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CQuorviClient::ClosePort(long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    *plErrCode = port_.CloseDevice();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CQuorviClient::IsPortOpen(long* pbOpen) {
    if (!pbOpen) {
        return E_POINTER;
    }
    *pbOpen = port_.IsOpen() ? 1 : 0;
    return S_OK;
}

// Sending to a closed port is a failure (kPortNotOpen), not a silent success; an empty text has
// nothing to send.
HRESULT STDMETHODCALLTYPE CQuorviClient::SendCmd(BSTR bstrCmd, long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        const std::vector<uint8_t> bytes = ToOemBytes(com::ViewOf(bstrCmd));
        uint32_t written = 0;
        *plErrCode = bytes.empty() ? kOk : port_.WriteData(bytes, written);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CQuorviClient::RecvCmd(BSTR* pbstrRecv, long* plRecvLen,
                                                 long* plErrCode) {
    if (!pbstrRecv || !plRecvLen || !plErrCode) {
        return E_POINTER;
    }
    *pbstrRecv = nullptr;
    *plRecvLen = 0;
    *plErrCode = kOk;
    return Guarded([&] {
        // The buffer is sized to what the port reports as waiting, and only the first taken bytes
        // are converted. *plRecvLen counts the bytes received, which can differ from the string's
        // length after a NUL or a multi-byte conversion.
        std::vector<uint8_t> bytes(port_.IsOpen() ? port_.GetRxCount() : 0);
        uint32_t taken = 0;
        if (!bytes.empty()) {
            port_.ReadData(bytes, taken);
        }
        com::Bstr text(FromAnsiText(std::span(bytes).first(taken)));
        *pbstrRecv = text.Detach();
        *plRecvLen = static_cast<long>(taken);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CQuorviClient::DataInQueue(long* plDataLen) {
    if (!plDataLen) {
        return E_POINTER;
    }
    *plDataLen = port_.IsOpen() ? static_cast<long>(port_.GetRxCount()) : 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CQuorviClient::ClearRx(long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    port_.ClearRx();
    *plErrCode = kOk;
    return S_OK;
}

// A VARIANT that holds no one-dimensional byte array is refused with kUnknownOption; an empty
// array or a length of 0 has nothing to send.
HRESULT STDMETHODCALLTYPE CQuorviClient::SendData(VARIANT* pvarData, long lDataLen,
                                                  long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    *plErrCode = kOk;
    // A null VARIANT or a non-positive length returns kOk before the VARIANT is examined, so a
    // non-array is not refused in that case.
    if (!pvarData || lDataLen <= 0) {
        return S_OK;
    }
    return Guarded([&] {
        // lDataLen caps the bytes sent: with a 100-byte array and lDataLen 10, only the first 10
        // bytes go out.
        const auto bytes = BytesOf(*pvarData, lDataLen);
        uint32_t written = 0;
        if (!bytes) {
            *plErrCode = kUnknownOption;
        } else if (!bytes->empty()) {
            *plErrCode = port_.WriteData(*bytes, written);
        }
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CQuorviClient::RecvData(VARIANT* pvarData, long lBufLen, long* plRecvLen,
                                                  long* plErrCode) {
    if (!pvarData || !plRecvLen || !plErrCode) {
        return E_POINTER;
    }
    // The VARIANT is initialised before the early returns, so the caller receives VT_EMPTY
    // whenever nothing is read.
    VariantInit(pvarData);
    *plRecvLen = 0;
    *plErrCode = kOk;
    const uint32_t waiting = port_.IsOpen() ? port_.GetRxCount() : 0;
    if (waiting == 0 || lBufLen <= 0) {
        return S_OK;
    }
    // For example, with 300 bytes waiting and lBufLen 256, 256 are requested and the rest stay
    // queued.
    const uint32_t count = std::min(waiting, static_cast<uint32_t>(lBufLen));
    // The array is made before any byte is taken, so that no memory means no bytes lost.
    com::SafeArray array(SafeArrayCreateVector(VT_UI1, 0, count));
    const com::SafeArrayData<uint8_t> access(array.Get());
    if (!access.Data()) {
        return E_OUTOFMEMORY;
    }
    uint32_t taken = 0;
    // taken may be less than count; the array keeps count elements, and *plRecvLen tells how many
    // of them hold data.
    port_.ReadData(std::span(access.Data(), count), taken);
    pvarData->vt = VT_ARRAY | VT_UI1;
    // Ownership of the array moves into the VARIANT, so the caller frees it with VariantClear.
    pvarData->parray = array.Detach();
    *plRecvLen = static_cast<long>(taken);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CQuorviClient::GetVer(long lOption, BSTR* pbstrVer) {
    return com::ReportServerVersion(lOption, pbstrVer);
}

// A negative value leaves its line alone.
HRESULT STDMETHODCALLTYPE CQuorviClient::SetDtrRts(long lDtr, long lRts, long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    // For example, lDtr = 1 and lRts = -1 give only kMaskDtr, so RTS keeps its state.
    const uint8_t mask =
        (lDtr >= 0 ? DeviComm::kMaskDtr : 0) | (lRts >= 0 ? DeviComm::kMaskRts : 0);
    *plErrCode = port_.SetDtrRts(lDtr, lRts, mask);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CQuorviClient::SwitchFlowControl(unsigned char bytFlowControl,
                                                           long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    port_.SetFlowControl(bytFlowControl);
    *plErrCode = kOk;
    return S_OK;
}
