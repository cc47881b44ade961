#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ByteRing.h"
#include "XonXoffEscape.h"
#include "win32/Handles.h"

// One serial port, always opened for overlapped I/O. While it is open, a read thread moves every
// received byte into the receive ring; writes run on the caller's thread, one overlapped
// operation at a time, waited for at once. Line settings, flow mode, number and name survive
// closing and apply at the next open. Every operation returns a code of QuorviCodes.h.
//
// Threads: one owner thread makes every call; the read thread shares the ring, the port handle
// and the "read failed" mark with it. A failed read closes the port as the owner sees it at once
// (IsOpen turns false), but the handle itself is closed on the owner's thread, by its next
// CloseDevice or OpenDevice, so that no thread ever uses a handle another thread has closed.
// Closing joins the read thread; a reopen always starts a fresh one.
class DeviComm {
public:
    enum FlowControl : uint8_t { kFlowNone = 0, kFlowHardware = 1, kFlowXonXoff = 2 };
    enum Option : unsigned {
        kOptionBaud = 0,
        kOptionByteSize = 1,
        kOptionParity = 2,   // 0 to 4: none, odd, even, mark, space
        kOptionStopBits = 3, // 0 to 2: 1, 1.5, 2
        kOptionApply = 100,
        kOptionReceiveEvent = 1000,
        kOptionPortHandle = 1001,
    };
    // SetDtrRts mask bits: which of the two lines to change.
    static constexpr uint8_t kMaskRts = 0x01;
    static constexpr uint8_t kMaskDtr = 0x02;
    static constexpr int kDefaultBaud = 115200;

    explicit DeviComm(uint32_t ringCapacity = CByteRing::kServerCapacity,
                      DWORD ringWaitLimitMs = CByteRing::kDefaultWaitLimitMs);
    ~DeviComm();
    DeviComm(const DeviComm&) = delete;
    DeviComm& operator=(const DeviComm&) = delete;

    // Selecting the port takes effect at the next OpenDevice.
    void SetPortNumber(int number, int baud);
    void SetPortName(const std::wstring& name, int baud);
    // Options 0-3 are stored for the next apply; option 100 applies them now (0 while closed).
    long SetPortParam(unsigned option, int value);
    // Options 0-3, and the receive event (signalled while received bytes wait) and port handle.
    long GetPortParam(int option, long& value) const;
    // 0 none, 1 RTS/CTS, 2 XON/XOFF with escaping; other values are ignored.
    void SetFlowControl(uint8_t mode);

    long OpenDevice();  // 0 also when already open; starts no second read thread
    long CloseDevice(); // 0 also when already closed; empties the receive ring
    bool IsOpen() const { return port_ && !readFailed_; }
    // The id of the running read thread, 0 while none runs.
    DWORD ReadThreadId() const { return readThreadId_; }

    uint32_t GetRxCount() const { return ring_.GetCount(); }
    void ClearRx() { ring_.Reset(); }
    // Takes exactly bytes.size() received bytes, or none (leaving taken alone) when fewer wait.
    long ReadData(std::span<uint8_t> bytes, uint32_t& taken);
    // Writes all bytes. A short write is a failure: the port is closed and reopened, and the code
    // is kWriteFailed (kShortWriteReopenFailed when it would not reopen).
    long WriteData(std::span<const uint8_t> bytes, uint32_t& written);
    // dtr and rts: 1 raises the line, anything else lowers it; only the lines in mask change.
    // Does nothing while closed or under hardware flow control.
    long SetDtrRts(int dtr, int rts, uint8_t mask);

    // "\\.\name", or "\\.\COMn" when the name is empty; none for a name with a path separator.
    static std::optional<std::wstring> DevicePath(const std::wstring& name, int number);

private:
    enum class IoOutcome { kDone, kStopped, kWaitFailed, kFailed };

    long ConfigureOpenedPort();
    long ChangeDcbSetting();
    bool ClearComError(COMSTAT* status = nullptr) const;
    IoOutcome FinishOverlapped(BOOL completedAtOnce, OVERLAPPED& overlapped, HANDLE stopEvent,
                               DWORD waitMs, DWORD& transferred);
    void DrainOverlapped(OVERLAPPED& overlapped);
    bool CanWaitForCommEvents() const;
    bool WaitComData(uint32_t& count);
    void AwaitCommEvent();
    long ReadComData(std::span<uint8_t> bytes, uint32_t& done);
    long WriteComData(std::span<const uint8_t> bytes, uint32_t& done);
    long ReadComDataEsc(std::span<uint8_t> bytes, uint32_t& done);
    long WriteComDataEsc(std::span<const uint8_t> bytes, uint32_t& done);
    long ReopenAfterShortWrite();
    bool StartReadThread();
    void StopReadThread();
    void ReadProcess();
    static DWORD WINAPI ReadThreadProc(void* self);

    int portNumber_ = 1;
    int baud_ = kDefaultBaud;
    std::wstring deviceName_;
    std::atomic<uint8_t> flowMode_{kFlowNone};
    uint8_t byteSize_ = 8;
    uint8_t parity_ = NOPARITY;
    uint8_t stopBits_ = ONESTOPBIT;
    win32::UniqueHandle port_; // null while closed
    DCB dcb_{};
    CByteRing ring_;
    win32::UniqueHandle readThread_;
    DWORD readThreadId_ = 0;
    std::atomic<bool> readFailed_{false};
    // Owned by the read thread while the port is open.
    bool commEventsWork_ = true;
    XonXoffUnescaper unescaper_;
    std::vector<uint8_t> readBuffer_;
    win32::UniqueHandle readStop_;
    win32::UniqueHandle writeStop_;
    win32::UniqueHandle readEvent_;
    win32::UniqueHandle writeEvent_;
    win32::UniqueHandle commEvent_;
};
