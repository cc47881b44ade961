/*
 * Tests the DeviComm serial port class in two groups: calls that need no device (building device
 * paths, storing and range-checking parameters, codes on a closed port, failed opens), and calls
 * on a real serial pair leased for each test, whose far end a SerialPeer sends and receives.
 * Helpers fetch the port's OS handle through GetPortParam so that tests can ask the driver
 * directly with ClearCommError, GetCommTimeouts and GetCommState. The line tests cover sending and
 * receiving, the receive event, the read thread's life across close and reopen, ring overflow and
 * ordering, XON/XOFF escaping, registry timeouts, line and flow settings, modem lines and short
 * writes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <thread>

#include "DeviComm.h"
#include "QuorviCodes.h"
#include "SerialPairLease.h"
#include "SerialPeer.h"
#include "TestSupport.h"

using namespace quorvi;

namespace {
using Bytes = std::vector<uint8_t>;
// How long the peer waits for bytes that the port has written, and how long an event wait lasts.
constexpr DWORD kLineTimeoutMs = 5000;

// GetPortParam hands the handle back as a long, and LongToHandle turns it back into a HANDLE. On a
// closed port this yields INVALID_HANDLE_VALUE, as the closed-port test checks.
HANDLE PortHandle(const DeviComm& port) {
    long value = 0;
    port.GetPortParam(DeviComm::kOptionPortHandle, value);
    return LongToHandle(value);
}

// The helper waits for the ring to hold at least count bytes before reading, because ReadData
// takes nothing when asked for more than is waiting. If the wait times out it returns an empty
// vector. The resize to taken makes a short read show up as a shorter result.
Bytes ReadExactly(DeviComm& port, size_t count) {
    if (!WaitUntil([&] { return port.GetRxCount() >= count; })) {
        return {};
    }
    Bytes bytes(count);
    uint32_t taken = 0;
    port.ReadData(bytes, taken);
    bytes.resize(taken);
    return bytes;
}

// Returns the number of bytes that the driver still holds, which the read thread has not yet moved
// into the ring. GetRxCount counts the ring instead.
uint32_t DriverQueue(const DeviComm& port) {
    DWORD errors = 0;
    COMSTAT status{};
    ClearCommError(PortHandle(port), &errors, &status);
    return status.cbInQue;
}

// A crash in this process fails the test at once instead of waiting for a debugger.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* exception) {
    // Prints the exception code so that the test log shows which fault ended the run.
    fprintf(stderr, "crashed with exception %08lx\n", exception->ExceptionRecord->ExceptionCode);
    fflush(stderr);
    // The process exit code is the exception code.
    TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// The driver's queue stays empty for longer than a store into a full ring can wait: then the
// read thread has taken and stored everything that was sent.
bool WaitForQuietDriver(const DeviComm& port) {
    // The queue must read empty 8 times in a row, with 100 ms between checks, which is at least
    // 800 ms of quiet. A single non-empty reading resets the count to 0. The whole wait gives up
    // after 20000 ms.
    constexpr int kQuietChecks = 8;
    constexpr DWORD kCheckMs = 100;
    int quiet = 0;
    return WaitUntil(
        [&] {
            quiet = DriverQueue(port) == 0 ? quiet + 1 : 0;
            Sleep(kCheckMs);
            return quiet >= kQuietChecks;
        },
        20000);
}
} // namespace

// ---- Without a line -----------------------------------------------------------------------

TEST(DeviCommPath, NameOrNumberBecomesADevicePath) {
    // With an empty name, the number becomes COMn behind the device prefix. For example 12 gives
    // COM12, with no special case for numbers above 9.
    EXPECT_EQ(DeviComm::DevicePath(L"", 4), L"\\\\.\\COM4");
    EXPECT_EQ(DeviComm::DevicePath(L"", 12), L"\\\\.\\COM12");
    // A given name wins over the number and keeps its case, so number 0 is not used here.
    EXPECT_EQ(DeviComm::DevicePath(L"MyPort", 0), L"\\\\.\\MyPort");
    EXPECT_EQ(DeviComm::DevicePath(L"com3", 0), L"\\\\.\\com3");
}

TEST(DeviCommPath, NameThatIsAPathIsRefused) {
    for (const wchar_t* name :
         {L"..\\..\\Windows\\win.ini", L"C:\\file", L"a/b", L"\\\\server\\x"}) {
        // Each refused name contains a slash or a backslash, and the result of DevicePath tests
        // false for it.
        EXPECT_FALSE(DeviComm::DevicePath(name, 0)) << name;
    }
}

// The rows run in order on one port, so each expected value depends on the rows before it. A value
// out of range still returns kOk but leaves the earlier value in place. For example, byte size 7
// is stored, then 9 and 4 both read back 7.
TEST(DeviCommParams, StoredWithinTheirRanges) {
    DeviComm port;
    const struct {
        unsigned option;
        int value;
        long expected; // read back
        // The code that SetPortParam is expected to return.
        long code;
    } cases[] = {
        {DeviComm::kOptionBaud, 9600, 9600, kOk}, {DeviComm::kOptionByteSize, 7, 7, kOk},
        {DeviComm::kOptionByteSize, 9, 7, kOk},   {DeviComm::kOptionByteSize, 4, 7, kOk},
        {DeviComm::kOptionParity, 4, 4, kOk},     {DeviComm::kOptionParity, 5, 4, kOk},
        {DeviComm::kOptionStopBits, 2, 2, kOk},   {DeviComm::kOptionStopBits, 3, 2, kOk},
        {DeviComm::kOptionStopBits, -1, 2, kOk},  {DeviComm::kOptionBaud, 460800, 460800, kOk},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(port.SetPortParam(c.option, c.value), c.code);
        long value = -1;
        EXPECT_EQ(port.GetPortParam(static_cast<int>(c.option), value), kOk);
        EXPECT_EQ(value, c.expected) << "option " << c.option << " set to " << c.value;
    }
}

// Options 0 to 3 are read by raw number: baud 115200, byte size 8, then 0 and 0.
TEST(DeviCommParams, DefaultsAndUnknownOptions) {
    DeviComm port;
    long value = -1;
    const std::pair<int, long> defaults[] = {{0, 115200}, {1, 8}, {2, 0}, {3, 0}};
    for (const auto& [option, expected] : defaults) {
        EXPECT_EQ(port.GetPortParam(option, value), kOk);
        EXPECT_EQ(value, expected) << "option " << option;
    }
    EXPECT_EQ(port.SetPortParam(7, 1), kUnknownOption);
    EXPECT_EQ(port.GetPortParam(5, value), kUnknownOption);
    EXPECT_EQ(value, 0);
    // The receive event exists before the port has ever been opened.
    EXPECT_EQ(port.GetPortParam(DeviComm::kOptionReceiveEvent, value), kOk);
    EXPECT_NE(value, 0);
}

// On a closed port, transfers report kPortNotOpen, while close, modem-line changes and apply are
// accepted as having nothing to do.
TEST(DeviCommClosed, CallsOnAClosedPortGiveTheirCodes) {
    DeviComm port;
    Bytes bytes{1, 2, 3};
    uint32_t count = 99;
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.WriteData(bytes, count), kPortNotOpen);
    EXPECT_EQ(port.ReadData(bytes, count), kPortNotOpen);
    EXPECT_EQ(port.CloseDevice(), kOk);
    EXPECT_EQ(port.SetDtrRts(1, 1, DeviComm::kMaskDtr | DeviComm::kMaskRts), kOk);
    EXPECT_EQ(port.SetPortParam(DeviComm::kOptionApply, 0), kOk);
    EXPECT_EQ(PortHandle(port), INVALID_HANDLE_VALUE);
}

// Each attempt fails a different way: COM99 is absent, NoSuchPort is absent, the path-like name is
// refused, and an empty name names no port at all.
TEST(DeviCommOpen, MissingOrUnsafePortCannotBeOpened) {
    DeviComm port;
    port.SetPortNumber(99, 115200);
    EXPECT_EQ(port.OpenDevice(), kOpenFailed);
    port.SetPortName(L"NoSuchPort", 115200);
    EXPECT_EQ(port.OpenDevice(), kOpenFailed);
    port.SetPortName(L"..\\..\\windows\\win.ini", 115200);
    EXPECT_EQ(port.OpenDevice(), kOpenFailed);
    port.SetPortName(L"", 115200); // port number 0
    EXPECT_EQ(port.OpenDevice(), kOpenFailed);
    EXPECT_FALSE(port.IsOpen());
}

// ---- On a real serial line ------------------------------------------------------------------

class DeviCommLine : public ::testing::Test {
protected:
    // An ASSERT in SetUp ends the test when no serial pair could be leased, and shows the lease's
    // problem text narrowed character by character. The port is only configured here, and each
    // test opens it itself. Members are destroyed in reverse order, so port_ closes before the
    // peer and the lease go away.
    void SetUp() override {
        ASSERT_TRUE(lease_.IsHeld())
            << std::string(lease_.Problem().begin(), lease_.Problem().end());
        peer_.emplace(lease_.PeerPortName());
        ASSERT_TRUE(peer_->IsOpen());
        port_.SetPortNumber(lease_.PortNumber(), 115200);
    }

    ScopedUserRegistry registry_;
    SerialPairLease lease_;
    std::optional<SerialPeer> peer_;
    DeviComm port_;
};

TEST_F(DeviCommLine, OpensByNumberAndByDeviceName) {
    EXPECT_EQ(port_.OpenDevice(), kOk);
    EXPECT_TRUE(port_.IsOpen());
    EXPECT_EQ(port_.CloseDevice(), kOk);
    // Replaces the first three characters of the leased name (its COM prefix) with lowercase, so
    // that the open goes through the device-name path rather than the number.
    std::wstring lowerCase = lease_.PortName();
    lowerCase.replace(0, 3, L"com");
    port_.SetPortName(lowerCase, 115200);
    EXPECT_EQ(port_.OpenDevice(), kOk);
    EXPECT_TRUE(port_.IsOpen());
}

// A second OpenDevice on an open port returns kOk and keeps the same read thread, so no second
// reader is started.
TEST_F(DeviCommLine, SecondOpenKeepsTheReadThread) {
    ASSERT_EQ(port_.OpenDevice(), kOk);
    const DWORD reader = port_.ReadThreadId();
    EXPECT_TRUE(ThreadRuns(reader));
    EXPECT_EQ(port_.OpenDevice(), kOk);
    EXPECT_EQ(port_.ReadThreadId(), reader);
}

TEST_F(DeviCommLine, SendsAndReceives) {
    ASSERT_EQ(port_.OpenDevice(), kOk);
    const Bytes command{'A', 'T', '\r'};
    uint32_t written = 0;
    EXPECT_EQ(port_.WriteData(command, written), kOk);
    // written counts every byte of the command, so the write was not cut short.
    EXPECT_EQ(written, command.size());
    EXPECT_EQ(peer_->Receive(command.size(), kLineTimeoutMs), command);

    const Bytes reply{'\r', '\n', 'O', 'K', '\r', '\n'};
    ASSERT_TRUE(peer_->Send(reply));
    // Waits until all 6 reply bytes are in the ring before testing the oversized read.
    ASSERT_TRUE(WaitUntil([&] { return port_.GetRxCount() == reply.size(); }));
    // Asking for more than waits takes nothing.
    Bytes tooMany(reply.size() + 1);
    uint32_t taken = 1234;
    EXPECT_EQ(port_.ReadData(tooMany, taken), kOk);
    // A refused read leaves the caller's count untouched.
    EXPECT_EQ(taken, 1234u);
    EXPECT_EQ(ReadExactly(port_, reply.size()), reply);
    EXPECT_EQ(port_.GetRxCount(), 0u);
}

TEST_F(DeviCommLine, ReceiveEventIsSignalledWhileBytesWait) {
    ASSERT_EQ(port_.OpenDevice(), kOk);
    long value = 0;
    port_.GetPortParam(DeviComm::kOptionReceiveEvent, value);
    const HANDLE received = LongToHandle(value);
    // A zero timeout only polls: nothing has arrived yet, so the event is unsignalled.
    EXPECT_EQ(WaitForSingleObject(received, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_TRUE(peer_->Send(Bytes{'x'}));
    EXPECT_EQ(WaitForSingleObject(received, kLineTimeoutMs), WAIT_OBJECT_0);
    // ClearRx drops the waiting byte and also resets the event.
    port_.ClearRx();
    EXPECT_EQ(WaitForSingleObject(received, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST_F(DeviCommLine, ClosingEndsTheReadThreadAndEveryReopenReadsAgain) {
    // Five rounds on the same object. Each round's bytes carry the round number, so a byte left
    // over from an earlier round would fail the comparison.
    for (uint8_t round = 0; round < 5; ++round) {
        ASSERT_EQ(port_.OpenDevice(), kOk);
        const DWORD reader = port_.ReadThreadId();
        const HANDLE handle = PortHandle(port_);
        ASSERT_TRUE(peer_->Send(Bytes{'r', round}));
        EXPECT_EQ(ReadExactly(port_, 2), (Bytes{'r', round})) << "round " << int(round);
        EXPECT_EQ(port_.CloseDevice(), kOk);
        EXPECT_FALSE(port_.IsOpen());
        // After close, the old handle is closed, the old thread has ended, and ReadThreadId reads
        // 0.
        EXPECT_FALSE(HandleIsOpen(handle)) << "round " << int(round);
        EXPECT_FALSE(ThreadRuns(reader)) << "round " << int(round);
        EXPECT_EQ(port_.ReadThreadId(), 0u);
    }
}

// Bytes taken out as they come pass through a 64-byte ring hundreds of times, in order. (The ring
// waits a minute for its consumer here, so that a busy machine cannot make it discard.)
TEST_F(DeviCommLine, SmallRingDeliversEveryByteInOrder) {
    // A ring of 64 that waits up to 60000 ms for room. 20000 bytes through it means roughly 312
    // trips around the ring.
    DeviComm port(64, 60000);
    port.SetPortNumber(lease_.PortNumber(), 115200);
    ASSERT_EQ(port.OpenDevice(), kOk);
    long receiveEvent = 0;
    port.GetPortParam(DeviComm::kOptionReceiveEvent, receiveEvent);
    const Bytes sent = CountingBytes(20000);
    // The peer sends on its own thread, so its Send can block while this loop drains the ring.
    std::thread sender([&] { peer_->Send(sent); });
    Bytes received;
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (received.size() < sent.size() && GetTickCount64() < deadline) {
        // Waits up to 100 ms for data, and a timeout simply loops back to check the deadline.
        WaitForSingleObject(LongToHandle(receiveEvent), 100);
        // Chunks are at most 37 bytes. 37 does not divide 64, so chunk ends fall at shifting ring
        // positions. The chunk may be empty when nothing is waiting.
        Bytes chunk(std::min<uint32_t>(port.GetRxCount(), 37));
        uint32_t taken = 0;
        port.ReadData(chunk, taken);
        // Only the bytes actually taken are appended.
        received.insert(received.end(), chunk.begin(), chunk.begin() + taken);
    }
    sender.join();
    EXPECT_EQ(received, sent);
}

// Nobody reads: the ring keeps the newest bytes, as one unbroken run up to the last byte sent.
TEST_F(DeviCommLine, OverrunKeepsTheNewestBytes) {
    // No one reads: 12000 bytes go into a 4096-byte ring.
    DeviComm port(4096);
    port.SetPortNumber(lease_.PortNumber(), 115200);
    ASSERT_EQ(port.OpenDevice(), kOk);
    const Bytes sent = CountingBytes(12000);
    ASSERT_TRUE(peer_->Send(sent));
    // The ring fills to 4095 bytes, one less than its size.
    ASSERT_TRUE(WaitUntil([&] { return port.GetRxCount() == 4095; }));
    // Waits until the read thread has stored everything, so that the ring holds the final bytes
    // and not a middle stretch.
    ASSERT_TRUE(WaitForQuietDriver(port));
    // The expected run is the last 4095 of the 12000 bytes sent, starting after the first 7905
    // (12000 − 4095).
    EXPECT_EQ(ReadExactly(port, 4095), CountingBytes(4095, sent.size() - 4095));
}

TEST_F(DeviCommLine, XonXoffEscapesBothWays) {
    // Flow control is chosen before opening, so it is in force when the port opens.
    port_.SetFlowControl(DeviComm::kFlowXonXoff);
    ASSERT_EQ(port_.OpenDevice(), kOk);
    uint32_t written = 0;
    // Each of 0x11, 0x13 and 0x1B goes out as 0x1B followed by the byte plus 0x20. For example
    // 0x11 becomes 0x1B 0x31. So 5 bytes become 8 on the wire, while written still counts the
    // caller's 5.
    EXPECT_EQ(port_.WriteData(Bytes{0x41, 0x11, 0x42, 0x13, 0x1B}, written), kOk);
    EXPECT_EQ(written, 5u);
    EXPECT_EQ(peer_->Receive(8, kLineTimeoutMs),
              (Bytes{0x41, 0x1B, 0x31, 0x42, 0x1B, 0x33, 0x1B, 0x3B}));

    ASSERT_TRUE(peer_->Send(Bytes{0x1B, 0x33, 0x41}));
    // Incoming 0x1B 0x33 decodes back to 0x13, so 3 wire bytes yield 2.
    EXPECT_EQ(ReadExactly(port_, 2), (Bytes{0x13, 0x41}));
}

TEST_F(DeviCommLine, XonXoffEscapeSplitAcrossTwoReads) {
    port_.SetFlowControl(DeviComm::kFlowXonXoff);
    ASSERT_EQ(port_.OpenDevice(), kOk);
    ASSERT_TRUE(peer_->Send(Bytes{0x41, 0x1B}));
    // Waits until 0x41 has reached the ring and the driver queue is empty, so that the lone 0x1B
    // has been consumed by a read of its own. The 0x31 that follows must then complete the pending
    // escape and give 0x11.
    ASSERT_TRUE(WaitUntil([&] { return port_.GetRxCount() == 1 && DriverQueue(port_) == 0; }));
    ASSERT_TRUE(peer_->Send(Bytes{0x31, 0x42}));
    EXPECT_EQ(ReadExactly(port_, 3), (Bytes{0x41, 0x11, 0x42}));
}

TEST_F(DeviCommLine, WithoutFlowControlNothingIsEscaped) {
    ASSERT_EQ(port_.OpenDevice(), kOk);
    uint32_t written = 0;
    // With no flow mode, 0x1B is an ordinary byte in both directions.
    EXPECT_EQ(port_.WriteData(Bytes{0x41, 0x1B, 0x42}, written), kOk);
    EXPECT_EQ(peer_->Receive(3, kLineTimeoutMs), (Bytes{0x41, 0x1B, 0x42}));
    ASSERT_TRUE(peer_->Send(Bytes{0x1B, 0x33}));
    EXPECT_EQ(ReadExactly(port_, 2), (Bytes{0x1B, 0x33}));
}

// The defaults (MAXDWORD, 0, 0, 10, 500) hold when there is no key, or when EnableRegTimeout is 0,
// even if other values are present. Once enabled, the defaults are replaced: a value that is not
// set reads 0, except ReadIntervalTimeout, which stays MAXDWORD in the one-value row.
TEST_F(DeviCommLine, RegistryTimeoutsApplyOnlyWhenEnabled) {
    const struct {
        const char* name;
        std::vector<std::pair<const wchar_t*, DWORD>> values;
        COMMTIMEOUTS expected;
    } cases[] = {
        {"no key", {}, {MAXDWORD, 0, 0, 10, 500}},
        {"not enabled",
         {{L"EnableRegTimeout", 0}, {L"ReadTotalTimeoutConstant", 7}},
         {MAXDWORD, 0, 0, 10, 500}},
        {"one value",
         {{L"EnableRegTimeout", 1}, {L"ReadTotalTimeoutConstant", 777}},
         {MAXDWORD, 0, 777, 0, 0}},
        {"all values",
         {{L"EnableRegTimeout", 1},
          {L"ReadIntervalTimeout", 5},
          {L"ReadTotalTimeoutMultiplier", 6},
          {L"ReadTotalTimeoutConstant", 7},
          {L"WriteTotalTimeoutMultiplier", 8},
          {L"WriteTotalTimeoutConstant", 9}},
         {5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        // A new ScopedUserRegistry is built for each case and destroyed at the end of that
        // iteration.
        ScopedUserRegistry registry;
        for (const auto& [name, value] : c.values) {
            registry.SetQuorviValue(name, value);
        }
        ASSERT_EQ(port_.OpenDevice(), kOk) << c.name;
        COMMTIMEOUTS actual{};
        ASSERT_TRUE(GetCommTimeouts(PortHandle(port_), &actual));
        EXPECT_EQ(actual.ReadIntervalTimeout, c.expected.ReadIntervalTimeout) << c.name;
        EXPECT_EQ(actual.ReadTotalTimeoutMultiplier, c.expected.ReadTotalTimeoutMultiplier)
            << c.name;
        EXPECT_EQ(actual.ReadTotalTimeoutConstant, c.expected.ReadTotalTimeoutConstant) << c.name;
        EXPECT_EQ(actual.WriteTotalTimeoutMultiplier, c.expected.WriteTotalTimeoutMultiplier)
            << c.name;
        EXPECT_EQ(actual.WriteTotalTimeoutConstant, c.expected.WriteTotalTimeoutConstant) << c.name;
        // Closing before the next case makes the next OpenDevice read the registry again.
        port_.CloseDevice();
    }
}

// A pseudo-terminal keeps the baud rate, stop bits and flow flags it is given, but not byte
// size, parity or the RTS mode, so those are not read back here.
TEST_F(DeviCommLine, LineSettingsAndFlowControlReachTheDriver) {
    // The expected drivers flags for each flow mode.
    const struct {
        uint8_t mode;
        bool ctsFlow;
        bool xonXoff;
    } cases[] = {
        {DeviComm::kFlowNone, false, false},
        {DeviComm::kFlowHardware, true, false},
        {DeviComm::kFlowXonXoff, false, true},
    };
    // Baud and stop bits are set once, and they must survive every close and reopen in the loop.
    port_.SetPortParam(DeviComm::kOptionBaud, 9600);
    port_.SetPortParam(DeviComm::kOptionStopBits, TWOSTOPBITS);
    for (const auto& c : cases) {
        port_.SetFlowControl(c.mode);
        ASSERT_EQ(port_.OpenDevice(), kOk) << "mode " << int(c.mode);
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        ASSERT_TRUE(GetCommState(PortHandle(port_), &dcb));
        EXPECT_EQ(dcb.BaudRate, 9600u);
        EXPECT_EQ(dcb.StopBits, TWOSTOPBITS);
        EXPECT_EQ(bool(dcb.fOutxCtsFlow), c.ctsFlow) << "mode " << int(c.mode);
        EXPECT_EQ(bool(dcb.fOutX), c.xonXoff) << "mode " << int(c.mode);
        EXPECT_EQ(bool(dcb.fInX), c.xonXoff) << "mode " << int(c.mode);
        // DTR control is enabled in every flow mode.
        EXPECT_EQ(dcb.fDtrControl, static_cast<DWORD>(DTR_CONTROL_ENABLE));
        port_.CloseDevice();
    }
}

TEST_F(DeviCommLine, ApplyChangesTheOpenPort) {
    ASSERT_EQ(port_.OpenDevice(), kOk);
    // On an open port, SetPortParam only stores the value. kOptionApply pushes the stored settings
    // to the open handle, where the driver reports 19200.
    port_.SetPortParam(DeviComm::kOptionBaud, 19200);
    EXPECT_EQ(port_.SetPortParam(DeviComm::kOptionApply, 0), kOk);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    ASSERT_TRUE(GetCommState(PortHandle(port_), &dcb));
    EXPECT_EQ(dcb.BaudRate, 19200u);
}

// A pseudo-terminal has no modem lines: every change fails, and says so.
TEST_F(DeviCommLine, ModemLinesOnAPseudoTerminal) {
    ASSERT_EQ(port_.OpenDevice(), kOk);
    EXPECT_EQ(port_.SetDtrRts(1, 0, DeviComm::kMaskRts), kModemLinesFailed);
    EXPECT_EQ(port_.SetDtrRts(0, 0, DeviComm::kMaskDtr), kModemLinesFailed);
    EXPECT_EQ(port_.SetDtrRts(1, 1, DeviComm::kMaskDtr | DeviComm::kMaskRts), kModemLinesFailed);
    // A mask of 0 asks for no change, so it returns kOk even without modem lines.
    EXPECT_EQ(port_.SetDtrRts(1, 1, 0), kOk);
    port_.CloseDevice();
    port_.SetFlowControl(DeviComm::kFlowHardware);
    ASSERT_EQ(port_.OpenDevice(), kOk);
    // Under hardware flow control, the same request that failed above returns kOk.
    EXPECT_EQ(port_.SetDtrRts(1, 1, DeviComm::kMaskDtr | DeviComm::kMaskRts), kOk);
}

// Nobody reads at the far end, so the driver's write time-out cuts a large write short.
TEST_F(DeviCommLine, ShortWriteIsAFailureAndThePortIsReopened) {
    // The values are set before OpenDevice, so the open reads a 300 ms total write timeout.
    registry_.SetQuorviValue(L"EnableRegTimeout", 1);
    registry_.SetQuorviValue(L"WriteTotalTimeoutConstant", 300);
    ASSERT_EQ(port_.OpenDevice(), kOk);
    // 4 << 20 is 4194304 bytes, more than the undrained line takes within 300 ms.
    const Bytes flood(4 << 20, 'x');
    uint32_t written = 0;
    EXPECT_EQ(port_.WriteData(flood, written), kWriteFailed);
    EXPECT_LT(written, flood.size());
    // After the failed write, the port is still reported open.
    EXPECT_TRUE(port_.IsOpen());
}

// Wine's serial driver serves a comm-event wait with a helper thread of its own. On a line
// without modem status (a pseudo-terminal) that wait fails at once, but its helper leaves the
// process damaged: after read threads have come and gone, the next library loaded with
// thread-local storage (any of our servers) crashes the process in the loader.
TEST_F(DeviCommLine, ReopeningLeavesTheProcessAbleToLoadLibraries) {
    // From here on, a crash ends the process at once, with its exception code.
    SetUnhandledExceptionFilter(EndOnCrash);
    for (uint8_t round = 0; round < 3; ++round) {
        ASSERT_EQ(port_.OpenDevice(), kOk);
        ASSERT_TRUE(peer_->Send(Bytes{round})); // the read thread has waited once it has this
        EXPECT_EQ(ReadExactly(port_, 1), Bytes{round}) << "round " << int(round);
        EXPECT_EQ(port_.CloseDevice(), kOk);
    }
    // The process heap must still check as valid after the read threads have come and gone.
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
    // Loading the server DLL is the load with thread-local storage that the comment above
    // describes.
    const HMODULE server = LoadLibraryW(TAVIK_DIST_DIR L"\\Quorvi.dll");
    EXPECT_NE(server, nullptr);
    FreeLibrary(server);
}
