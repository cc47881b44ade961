/*
 * Configures, opens and closes DeviComm's serial port. The setters only store values;
 * ChangeDcbSetting writes them into the port's DCB while it is open. OpenDevice works in a fixed
 * order: it opens the device path for overlapped I/O, applies queue sizes, time-outs and line
 * settings, then starts the read thread. A failure at any step closes the port again. CloseDevice
 * sets both stop events and cancels pending I/O before it joins the read thread, and only then
 * releases the handle and empties the ring.
 */
#include "DeviComm.h"

#include "PortTimeouts.h"
#include "QuorviCodes.h"

using namespace quorvi;

namespace {
// Both the driver's input and output queues are requested at this size in SetupComm.
constexpr DWORD kDriverQueueBytes = 8192;
// Under XON/XOFF input flow control, the driver sends XOFF when the input buffer has fewer than
// kXoffLimit bytes free. It sends XON once the buffer holds no more than kXonLimit bytes.
constexpr WORD kXonLimit = 80;
constexpr WORD kXoffLimit = 200;
constexpr DWORD kModemLineSettleMs = 50;

HANDLE CreateManualResetEvent() {
    return CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

// Hardware mode lets CTS gate output and makes RTS follow the input buffer. XON/XOFF mode enables
// software flow in both directions. In every mode DTR stays raised and DSR is ignored.
void ApplyFlowControl(DCB& dcb, uint8_t mode) {
    dcb.fOutxCtsFlow = mode == DeviComm::kFlowHardware;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = mode == DeviComm::kFlowXonXoff;
    dcb.fInX = mode == DeviComm::kFlowXonXoff;
    dcb.fRtsControl = mode == DeviComm::kFlowHardware ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
}
} // namespace

DeviComm::DeviComm(uint32_t ringCapacity, DWORD ringWaitLimitMs)
    : ring_(ringCapacity, ringWaitLimitMs), readStop_(CreateManualResetEvent()),
      writeStop_(CreateManualResetEvent()), readEvent_(CreateManualResetEvent()),
      writeEvent_(CreateManualResetEvent()), commEvent_(CreateManualResetEvent()) {
    dcb_.DCBlength = sizeof(DCB);
}

DeviComm::~DeviComm() {
    CloseDevice();
}

void DeviComm::SetPortNumber(int number, int baud) {
    portNumber_ = number;
    baud_ = baud;
    // An empty name makes DevicePath build "\\.\COMn" from the number.
    deviceName_.clear();
}

void DeviComm::SetPortName(const std::wstring& name, int baud) {
    deviceName_ = name;
    baud_ = baud;
    portNumber_ = 0;
}

long DeviComm::SetPortParam(unsigned option, int value) {
    switch (option) {
    case kOptionBaud:
        baud_ = value;
        return kOk;
    case kOptionByteSize:
        // An out-of-range value leaves the stored setting unchanged and still returns kOk.
        if (value >= 5 && value <= 8)
            byteSize_ = static_cast<uint8_t>(value);
        return kOk;
    case kOptionParity:
        if (value >= NOPARITY && value <= SPACEPARITY)
            parity_ = static_cast<uint8_t>(value);
        return kOk;
    case kOptionStopBits:
        if (value >= ONESTOPBIT && value <= TWOSTOPBITS)
            stopBits_ = static_cast<uint8_t>(value);
        return kOk;
    case kOptionApply:
        // While closed this returns kOk and changes nothing; the stored values apply at the next
        // open.
        return ChangeDcbSetting();
    default:
        return kUnknownOption;
    }
}

long DeviComm::GetPortParam(int option, long& value) const {
    switch (option) {
    case kOptionBaud:
        value = baud_;
        return kOk;
    case kOptionByteSize:
        value = byteSize_;
        return kOk;
    case kOptionParity:
        value = parity_;
        return kOk;
    case kOptionStopBits:
        value = stopBits_;
        return kOk;
    // Kernel handles fit 32 bits on 64-bit Windows too, which is what lets them cross as a long.
    case kOptionReceiveEvent:
        value = HandleToLong(ring_.DataEvent());
        return kOk;
    case kOptionPortHandle:
        // A closed port reports INVALID_HANDLE_VALUE, not zero.
        value = HandleToLong(port_ ? port_.get() : INVALID_HANDLE_VALUE);
        return kOk;
    default:
        value = 0;
        return kUnknownOption;
    }
}

void DeviComm::SetFlowControl(uint8_t mode) {
    if (mode <= kFlowXonXoff)
        flowMode_ = mode;
}

// For example, the name "COM12" gives "\\.\COM12", and an empty name with number 3 gives
// "\\.\COM3".
std::optional<std::wstring> DeviComm::DevicePath(const std::wstring& name, int number) {
    if (name.empty())
        return L"\\\\.\\COM" + std::to_wstring(number);
    // A device name is one name in the device namespace; a separator would lead the "\\.\"
    // prefix out into the file system.
    if (name.find_first_of(L"\\/") != std::wstring::npos)
        return std::nullopt;
    return L"\\\\.\\" + name;
}

long DeviComm::OpenDevice() {
    if (IsOpen())
        return kOk;
    CloseDevice(); // a port whose read failed still holds its handle
    const auto path = DevicePath(deviceName_, portNumber_);
    if (!path)
        return kOpenFailed;
    // Share mode 0 opens the port exclusively. Overlapped mode is needed because every read, write
    // and comm-event wait waits on an event.
    port_ = win32::OwnFileHandle(CreateFileW(path->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
    if (!port_)
        return kOpenFailed;
    // A mark left by the last opening's failed read would otherwise keep IsOpen false.
    readFailed_ = false;
    if (const long code = ConfigureOpenedPort(); code != kOk) {
        CloseDevice();
        return code;
    }
    if (!StartReadThread()) {
        CloseDevice();
        return kOpenFailed; // a port nobody reads from is no use
    }
    // The last CloseDevice left this stop event set; until it is reset, a pending write would end
    // at once as stopped.
    ResetEvent(writeStop_.get());
    return kOk;
}

long DeviComm::ConfigureOpenedPort() {
    CancelIo(port_.get());
    if (!SetupComm(port_.get(), kDriverQueueBytes, kDriverQueueBytes))
        return kBufferSizesRefused;
    COMMTIMEOUTS timeouts = ReadRegTimeouts().value_or(kDefaultPortTimeouts);
    if (!SetCommTimeouts(port_.get(), &timeouts))
        return kTimeoutsRefused;
    COMMPROP properties{};
    if (!GetCommProperties(port_.get(), &properties))
        return kPropertiesUnavailable;
    // GetCommState fills dcb_ with the driver's current state, so fields not set here keep the
    // driver's values.
    dcb_.DCBlength = sizeof(DCB);
    if (!GetCommState(port_.get(), &dcb_))
        return kLineSettingsUnreadable;
    return ChangeDcbSetting();
}

long DeviComm::ChangeDcbSetting() {
    if (!IsOpen())
        return kOk;
    // The change is built on a copy and stored in dcb_ only once SetCommState accepts it.
    DCB dcb = dcb_;
    dcb.BaudRate = static_cast<DWORD>(baud_);
    dcb.ByteSize = byteSize_;
    dcb.Parity = parity_;
    dcb.StopBits = stopBits_;
    dcb.XonLim = kXonLimit;
    dcb.XoffLim = kXoffLimit;
    dcb.fAbortOnError = TRUE;
    dcb.fParity = FALSE;
    ApplyFlowControl(dcb, flowMode_);
    ClearComError();
    if (!SetCommState(port_.get(), &dcb))
        return kLineSettingsRefused;
    dcb_ = dcb;
    return kOk;
}

long DeviComm::CloseDevice() {
    if (!port_)
        return kOk;
    // The stop events end any wait in FinishOverlapped as stopped, so neither thread hangs on the
    // port.
    SetEvent(writeStop_.get());
    SetEvent(readStop_.get());
    // The read thread's I/O is its own; CancelIo would only reach this thread's.
    CancelIoEx(port_.get(), nullptr);
    SetCommMask(port_.get(), 0); // ends a comm-event wait of the read thread
    // This waits without a limit, so the signals above must end every wait the read thread can be
    // in.
    StopReadThread();
    // A handle the system refuses to close is unusable all the same, so it is let go either way.
    const bool closed = CloseHandle(port_.release());
    // Emptied only after the read thread has ended, so no late Put can refill the ring.
    ClearRx();
    return closed ? kOk : kCloseFailed;
}

long DeviComm::SetDtrRts(int dtr, int rts, uint8_t mask) {
    // Under hardware flow control the driver drives RTS itself, so the call is skipped and still
    // returns kOk.
    if (!IsOpen() || flowMode_ == kFlowHardware)
        return kOk;
    ClearComError();
    // RTS changes before DTR, and DTR is left alone once RTS fails.
    bool changed = true;
    if (mask & kMaskRts)
        changed = EscapeCommFunction(port_.get(), rts == 1 ? SETRTS : CLRRTS);
    if (changed && (mask & kMaskDtr))
        changed = EscapeCommFunction(port_.get(), dtr == 1 ? SETDTR : CLRDTR);
    if (changed)
        return kOk;
    Sleep(kModemLineSettleMs);
    ClearComError();
    return kModemLinesFailed;
}
