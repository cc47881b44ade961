// Quorvi as its clients see it: registered in the test prefix, created by ProgID, called through
// its vtable and by name through IDispatch, driving a real serial line.
#include "CallByName.h"
#include "com/tests/ServerDispatchSuite.h"
#include "Quorvi.h"
#include "QuorviCodes.h"
#include "SerialPairLease.h"
#include "SerialPeer.h"
#include "TestSupport.h"

#include "com/Automation.h"
#include "com/VersionInfo.h"

#include <gtest/gtest.h>
#include <olectl.h>
#include <wrl/client.h>

#include <iterator>
#include <optional>

using Microsoft::WRL::ComPtr;
using namespace quorvi;

namespace {

using Bytes = std::vector<uint8_t>;
// The class context the program creates its components with: in-process server and handler,
// local and remote server.
constexpr DWORD kAnyContext = 0x17;
// How long the peer waits for bytes that the server has sent.
constexpr DWORD kLineTimeoutMs = 5000;
// The built server DLL, whose version resource and strings are read directly.
const std::wstring kServerPath = TAVIK_DIST_DIR L"\\Quorvi.dll";

// Builds a one-dimensional VT_UI1 safe array with lower bound 0 and copies the bytes in. The
// returned com::SafeArray holds it.
com::SafeArray ByteArray(const Bytes& bytes) {
    com::SafeArray array(SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size())));
    const com::SafeArrayData<uint8_t> access(array.Get());
    std::copy(bytes.begin(), bytes.end(), access.Data());
    return array;
}

Bytes BytesOfArray(SAFEARRAY* array) {
    // The starting bounds make a failed bound query count as empty: −2 − (−1) + 1 = 0.
    LONG lower = -1, upper = -2;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    EXPECT_EQ(lower, 0);
    const com::SafeArrayData<uint8_t> access(array);
    return Bytes(access.Data(), access.Data() + (upper - lower + 1));
}

std::wstring AsText(const Bytes& bytes) {
    // Widens each byte to one wchar_t unchanged, which suits the ASCII replies used here.
    return std::wstring(bytes.begin(), bytes.end());
}

class QuorviServer : public ::testing::Test {
protected:
    // Enters a single-threaded apartment on the test thread, resolves the ProgID through the
    // registry, and creates the object with the program's own class context.
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        CLSID clsid;
        ASSERT_EQ(CLSIDFromProgID(L"Quorvi.QuorviClient", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, kAnyContext, __uuidof(IQuorviClient), &server_),
                  S_OK);
    }
    void TearDown() override {
        // The object is released before CoUninitialize, while COM is still initialized on this
        // thread.
        server_.Reset();
        CoUninitialize();
    }

    // Calls any IQuorviClient method whose only argument is the returned code, through a pointer
    // to member. It checks for S_OK and returns the code, or −1 if the method wrote none.
    long Code(HRESULT (STDMETHODCALLTYPE IQuorviClient::*method)(long*)) {
        long code = -1;
        EXPECT_EQ((server_.Get()->*method)(&code), S_OK);
        return code;
    }
    // Stores the name and then opens. Only OpenPort's code is returned.
    long Open(const std::wstring& name) {
        server_->SetPort(com::Bstr(name).Get());
        return Code(&IQuorviClient::OpenPort);
    }
    long Send(const std::wstring& text) {
        long code = -1;
        EXPECT_EQ(server_->SendCmd(com::Bstr(text).Get(), &code), S_OK);
        return code;
    }
    long SendBytes(VARIANT* data, long length) {
        long code = -1;
        EXPECT_EQ(server_->SendData(data, length, &code), S_OK);
        return code;
    }
    // Returns the option's value and leaves the result code in code.
    long Param(int option, long* code) {
        long value = -1;
        EXPECT_EQ(server_->GetPortParam(option, &value, code), S_OK);
        return value;
    }
    long Waiting() {
        long count = -1;
        EXPECT_EQ(server_->DataInQueue(&count), S_OK);
        return count;
    }
    // Polls DataInQueue until at least count bytes are waiting.
    bool WaitForBytes(long count) {
        return WaitUntil([&] { return Waiting() >= count; });
    }
    HANDLE PortHandle() {
        long code = 0;
        // Option 1001 hands back the port's OS handle as a long.
        return LongToHandle(Param(1001, &code));
    }

    // Calls a method by name through IDispatch with the arguments in their declared order.
    HRESULT CallByName(const wchar_t* name, const std::vector<VARIANT>& arguments,
                       VARIANT* result) {
        return com_test::CallByName(server_.Get(), name, arguments, result);
    }

    ScopedUserRegistry registry_;
    ComPtr<IQuorviClient> server_;
};

// The same, with a serial line whose far end the test drives.
class QuorviServerLine : public QuorviServer {
protected:
    // The base SetUp runs first, so the object exists. The test then needs the lease and an open
    // peer, and leaves opening the port to each test.
    void SetUp() override {
        QuorviServer::SetUp();
        ASSERT_TRUE(lease_.IsHeld())
            << std::string(lease_.Problem().begin(), lease_.Problem().end());
        peer_.emplace(lease_.PeerPortName());
        ASSERT_TRUE(peer_->IsOpen());
    }
    void TearDown() override {
        // The peer is closed before the base fixture releases the object.
        peer_.reset();
        QuorviServer::TearDown();
    }

    SerialPairLease lease_;
    std::optional<SerialPeer> peer_;
};

// ---- Identity --------------------------------------------------------------------------------

TEST_F(QuorviServer, BothProgIdsNameTheClass) {
    // Both the version-independent ProgID and the .1 ProgID resolve to QuorviClient's CLSID.
    for (const wchar_t* progId : {L"Quorvi.QuorviClient", L"Quorvi.QuorviClient.1"}) {
        CLSID clsid;
        ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
        EXPECT_TRUE(IsEqualCLSID(clsid, __uuidof(QuorviClient))) << progId;
    }
}

TEST_F(QuorviServer, GetVerReportsTheVersionResource) {
    // Options 0 and 1 give the bracketed DLL name and version, and any other option gives an empty
    // string.
    const std::pair<long, const wchar_t*> cases[] = {
        {0, L"[Quorvi.dll 1.0.0.6]"}, {1, L"[Quorvi.dll 1.0.0.6]"}, {2, L""}, {-1, L""}};
    for (const auto& [option, text] : cases) {
        com::Bstr version;
        ASSERT_EQ(server_->GetVer(option, version.Receive()), S_OK);
        EXPECT_EQ(version.View(), text) << option;
    }
}

TEST_F(QuorviServer, VersionResourceAndProjectName) {
    com::CVersionInfo info;
    const std::pair<int, const wchar_t*> items[] = {
        {com::kFileDescription, L"Quorvi"},  {com::kFileVersion, L"1.0.0.6"},
        {com::kInternalName, L"Quorvi.dll"}, {com::kOriginalFilename, L"Quorvi.dll"},
        {com::kProductName, L"Quorvi"},      {com::kProductVersion, L"1.0.0.6"}};
    for (const auto& [index, text] : items)
        EXPECT_EQ(info.GetFileItem(kServerPath, index), text) << index;
    // Mapping the DLL as a data file reads string resource 100 without running its code.
    HMODULE module = LoadLibraryExW(kServerPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    wchar_t name[32] = {};
    LoadStringW(module, 100, name, 32);
    EXPECT_STREQ(name, L"Quorvi");
    FreeLibrary(module);
}

// The object answers for IConnectionPointContainer, but it has no connection point for its own
// events interface.
TEST_F(QuorviServer, DeclaresEventsButOffersNoConnectionPoint) {
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(server_.As(&container), S_OK);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(__uuidof(_IQuorviClientEvents), &point),
              CONNECT_E_NOCONNECTION);
}

// ---- Settings and codes without a line ---------------------------------------------------------

TEST_F(QuorviServer, PortNameIsStoredUnchanged) {
    // SetPort keeps any name verbatim, including an empty one and lowercase. Names are only judged
    // at OpenPort.
    for (const wchar_t* name : {L"COM3", L"com7", L"", L"Some Device"}) {
        ASSERT_EQ(server_->SetPort(com::Bstr(name).Get()), S_OK);
        com::Bstr stored;
        ASSERT_EQ(server_->GetPort(stored.Receive()), S_OK);
        EXPECT_EQ(stored.View(), name);
    }
}

TEST_F(QuorviServer, PortsThatCannotBeOpened) {
    // Every name fails at OpenPort with kOpenFailed, including a relative path to the DLL itself,
    // and the port stays closed.
    for (const wchar_t* name : {L"COMX", L"COM99", L"", L"NoSuchPort", L"..\\Quorvi.dll"}) {
        EXPECT_EQ(Open(name), kOpenFailed) << name;
        long open = -1;
        server_->IsPortOpen(&open);
        EXPECT_EQ(open, 0) << name;
    }
}

TEST_F(QuorviServer, ClosedPortCodes) {
    EXPECT_EQ(Send(L"AT\r"), kPortNotOpen);
    // An empty command has nothing to send, so it returns kOk even on a closed port.
    EXPECT_EQ(Send(L""), kOk);
    com::SafeArray array = ByteArray({1, 2});
    VARIANT data;
    V_VT(&data) = VT_ARRAY | VT_UI1;
    V_ARRAY(&data) = array.Get();
    EXPECT_EQ(SendBytes(&data, 2), kPortNotOpen);

    com::Bstr text;
    long length = -1, code = -1;
    // Receiving on a closed port returns empty text, length 0 and kOk, and RecvData returns an
    // empty variant.
    ASSERT_EQ(server_->RecvCmd(text.Receive(), &length, &code), S_OK);
    EXPECT_EQ(text.View(), L"");
    EXPECT_EQ(length, 0);
    EXPECT_EQ(code, kOk);
    com::Variant received;
    ASSERT_EQ(server_->RecvData(received.Receive(), 10, &length, &code), S_OK);
    EXPECT_EQ(V_VT(&received.Get()), VT_EMPTY);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(Code(&IQuorviClient::ClosePort), kOk);
    EXPECT_EQ(Code(&IQuorviClient::ClearRx), kOk);
    ASSERT_EQ(server_->SetDtrRts(1, 1, &code), S_OK);
    EXPECT_EQ(code, kOk);
}

TEST_F(QuorviServer, PortParametersAndUnknownOptions) {
    long code = -1;
    EXPECT_EQ(Param(0, &code), 115200); // the port's own rate until OpenPort hands it the client's
    EXPECT_EQ(Param(1, &code), 8);
    // Option 5 is unknown: its value is 0 and its code is kUnknownOption.
    EXPECT_EQ(Param(5, &code), 0);
    EXPECT_EQ(code, kUnknownOption);
    ASSERT_EQ(server_->SetPortParam(7, 1, &code), S_OK);
    EXPECT_EQ(code, kUnknownOption);
    // Option 100 applies the settings, which has nothing to do while closed.
    ASSERT_EQ(server_->SetPortParam(100, 0, &code), S_OK);
    EXPECT_EQ(code, kOk); // nothing to apply while closed
}

// Each null out-pointer is refused with E_POINTER before anything else is done.
TEST_F(QuorviServer, NullOutParametersAreRefused) {
    EXPECT_EQ(server_->OpenPort(nullptr), E_POINTER);
    EXPECT_EQ(server_->GetPort(nullptr), E_POINTER);
    long code = 0;
    EXPECT_EQ(server_->RecvCmd(nullptr, &code, &code), E_POINTER);
    EXPECT_EQ(server_->RecvData(nullptr, 1, &code, &code), E_POINTER);
}

// ---- On a real serial line ----------------------------------------------------------------------

TEST_F(QuorviServerLine, OpensByNumberAndByDeviceName) {
    // The leased name, and the same name with its COM prefix in lowercase. Each must open, report
    // open as 1, close, and report 0.
    std::wstring lowerCase = lease_.PortName();
    lowerCase.replace(0, 3, L"com");
    for (const std::wstring& name : {lease_.PortName(), lowerCase}) {
        EXPECT_EQ(Open(name), kOk) << name;
        long open = 0;
        server_->IsPortOpen(&open);
        EXPECT_EQ(open, 1);
        EXPECT_EQ(Code(&IQuorviClient::ClosePort), kOk);
        server_->IsPortOpen(&open);
        EXPECT_EQ(open, 0);
    }
}

TEST_F(QuorviServerLine, CommandGoesOutAndTheReplyComesBack) {
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    EXPECT_EQ(Send(L"AT+CGMR\r"), kOk);
    // SendCmd sends one byte per character, so the 8-character command arrives as 8 bytes.
    EXPECT_EQ(AsText(peer_->Receive(8, kLineTimeoutMs)), L"AT+CGMR\r");

    ASSERT_TRUE(peer_->Send(Bytes{'\r', '\n', 'O', 'K', '\r', '\n'}));
    ASSERT_TRUE(WaitForBytes(6));
    com::Bstr text;
    long length = -1, code = -1;
    // RecvCmd takes everything that is waiting, as text and a length. The second call finds
    // nothing.
    ASSERT_EQ(server_->RecvCmd(text.Receive(), &length, &code), S_OK);
    EXPECT_EQ(text.View(), L"\r\nOK\r\n");
    EXPECT_EQ(length, 6);
    EXPECT_EQ(code, kOk);
    // Nothing waits now.
    ASSERT_EQ(server_->RecvCmd(text.Receive(), &length, &code), S_OK);
    EXPECT_EQ(text.View(), L"");
    EXPECT_EQ(length, 0);
}

TEST_F(QuorviServerLine, TextEndsAtANulButEveryByteIsTaken) {
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    ASSERT_TRUE(peer_->Send(Bytes{'A', 'B', 0, 'C', 'D'}));
    ASSERT_TRUE(WaitForBytes(5));
    com::Bstr text;
    long length = -1, code = -1;
    // The text stops at the NUL, but the length counts all 5 bytes, and none are left waiting.
    ASSERT_EQ(server_->RecvCmd(text.Receive(), &length, &code), S_OK);
    EXPECT_EQ(text.View(), L"AB");
    EXPECT_EQ(length, 5);
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(QuorviServerLine, ClearRxDropsWhatWaits) {
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    ASSERT_TRUE(peer_->Send(Bytes{'o', 'l', 'd'}));
    ASSERT_TRUE(WaitForBytes(3));
    EXPECT_EQ(Code(&IQuorviClient::ClearRx), kOk);
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(QuorviServerLine, SendDataSendsAtMostTheArray) {
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    com::SafeArray array = ByteArray({1, 2, 3, 4});
    VARIANT data;
    V_VT(&data) = VT_ARRAY | VT_UI1;
    V_ARRAY(&data) = array.Get();
    // The length is capped at the array's size, so asking for 10 sends 4. Asking for 2 sends the
    // first 2.
    EXPECT_EQ(SendBytes(&data, 10), kOk);
    EXPECT_EQ(peer_->Receive(4, kLineTimeoutMs), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(SendBytes(&data, 2), kOk);
    EXPECT_EQ(peer_->Receive(2, kLineTimeoutMs), (Bytes{1, 2}));

    // What is no byte array sends nothing, and says so; an empty one has nothing to send.
    VARIANT number;
    V_VT(&number) = VT_I4;
    V_I4(&number) = 42;
    // A variant that is not a byte array is rejected with kUnknownOption.
    EXPECT_EQ(SendBytes(&number, 4), kUnknownOption);
    com::SafeArray empty(SafeArrayCreateVector(VT_UI1, 0, 0));
    V_ARRAY(&data) = empty.Get();
    // An empty array and a null variant both return kOk and send nothing, which the peer confirms
    // by receiving nothing within 200 ms.
    EXPECT_EQ(SendBytes(&data, 4), kOk);
    EXPECT_EQ(SendBytes(nullptr, 4), kOk);
    EXPECT_TRUE(peer_->Receive(1, 200).empty());
}

TEST_F(QuorviServerLine, RecvDataTakesAtMostTheBufferLength) {
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    ASSERT_TRUE(peer_->Send(Bytes{9, 8, 7, 6, 5}));
    ASSERT_TRUE(WaitForBytes(5));
    com::Variant data;
    long length = -1, code = -1;
    // A buffer length of 3 takes the first 3 bytes. The other 2 stay for the next call, and a
    // third call on the empty queue returns VT_EMPTY with length 0.
    ASSERT_EQ(server_->RecvData(data.Receive(), 3, &length, &code), S_OK);
    ASSERT_EQ(V_VT(&data.Get()), VT_ARRAY | VT_UI1);
    EXPECT_EQ(BytesOfArray(V_ARRAY(&data.Get())), (Bytes{9, 8, 7}));
    EXPECT_EQ(length, 3);
    EXPECT_EQ(code, kOk);
    ASSERT_EQ(server_->RecvData(data.Receive(), 10, &length, &code), S_OK);
    EXPECT_EQ(BytesOfArray(V_ARRAY(&data.Get())), (Bytes{6, 5}));
    ASSERT_EQ(server_->RecvData(data.Receive(), 10, &length, &code), S_OK);
    EXPECT_EQ(V_VT(&data.Get()), VT_EMPTY);
    EXPECT_EQ(length, 0);
}

TEST_F(QuorviServerLine, BaudRateOfClientAndPort) {
    long code = -1;
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    // Once open, the port reports the client's rate of 460800, not its own default of 115200.
    EXPECT_EQ(Param(0, &code), 460800);
    Code(&IQuorviClient::ClosePort);

    // A rate set before OpenPort is the rate the driver receives.
    ASSERT_EQ(server_->SetPortParam(0, 9600, &code), S_OK);
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    ASSERT_TRUE(GetCommState(PortHandle(), &dcb));
    EXPECT_EQ(dcb.BaudRate, 9600u);
}

TEST_F(QuorviServerLine, ReceiveEventHandleIsSignalledWhileBytesWait) {
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    long code = -1;
    // Option 1000 hands back the receive event's handle.
    const HANDLE received = LongToHandle(Param(1000, &code));
    EXPECT_EQ(code, kOk);
    EXPECT_EQ(WaitForSingleObject(received, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_TRUE(peer_->Send(Bytes{'!'}));
    EXPECT_EQ(WaitForSingleObject(received, kLineTimeoutMs), WAIT_OBJECT_0);
}

// A pseudo-terminal has no modem lines: a change that is asked for fails with its code.
TEST_F(QuorviServerLine, ModemLines) {
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    const struct {
        // The pair −1, −1 asks for no change and returns kOk. Any row that sets a line fails with
        // kModemLinesFailed.
        long dtr, rts, code;
    } cases[] = {{-1, -1, kOk},
                 {-1, 1, kModemLinesFailed},
                 {0, -1, kModemLinesFailed},
                 {1, 1, kModemLinesFailed}};
    for (const auto& c : cases) {
        long code = -1;
        ASSERT_EQ(server_->SetDtrRts(c.dtr, c.rts, &code), S_OK);
        EXPECT_EQ(code, c.code) << c.dtr << "," << c.rts;
    }
    // Under hardware flow control the driver owns RTS, and nothing is changed.
    Code(&IQuorviClient::ClosePort);
    long code = -1;
    // Mode 1 selects hardware flow control, and it is chosen before the reopen so the open applies
    // it.
    server_->SwitchFlowControl(1, &code);
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    ASSERT_EQ(server_->SetDtrRts(1, 1, &code), S_OK);
    EXPECT_EQ(code, kOk);
}

// An unknown mode leaves XON/XOFF in place, and its escaping works both ways.
TEST_F(QuorviServerLine, XonXoffThroughTheInterface) {
    long code = -1;
    ASSERT_EQ(server_->SwitchFlowControl(2, &code), S_OK);
    // Mode 3 is unknown, yet it returns kOk and mode 2 stays in force.
    ASSERT_EQ(server_->SwitchFlowControl(3, &code), S_OK);
    EXPECT_EQ(code, kOk);
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    // The literal is split because a \x escape takes every following hex digit, and B is one.
    EXPECT_EQ(Send(L"A\x11"
                   L"B"),
              kOk);
    // 0x11 goes out escaped as 0x1B 0x31.
    EXPECT_EQ(peer_->Receive(4, kLineTimeoutMs), (Bytes{0x41, 0x1B, 0x31, 0x42}));
    ASSERT_TRUE(peer_->Send(Bytes{0x1B, 0x33, 0x43}));
    // The 3 wire bytes decode to 2, so the test waits for 2.
    ASSERT_TRUE(WaitForBytes(2));
    com::Variant data;
    long length = -1;
    ASSERT_EQ(server_->RecvData(data.Receive(), 10, &length, &code), S_OK);
    EXPECT_EQ(BytesOfArray(V_ARRAY(&data.Get())), (Bytes{0x13, 0x43}));
}

TEST_F(QuorviServerLine, ReleasingTheObjectClosesItsPort) {
    ASSERT_EQ(Open(lease_.PortName()), kOk);
    const HANDLE handle = PortHandle();
    ASSERT_TRUE(HandleIsOpen(handle));
    // Releasing the only reference closes the port handle.
    server_.Reset();
    EXPECT_FALSE(HandleIsOpen(handle));
}

TEST_F(QuorviServerLine, ReopenAfterCloseReceivesAgain) {
    for (uint8_t round = 0; round < 3; ++round) {
        ASSERT_EQ(Open(lease_.PortName()), kOk);
        ASSERT_TRUE(peer_->Send(Bytes{'#', round}));
        EXPECT_TRUE(WaitForBytes(2)) << "round " << int(round);
        EXPECT_EQ(Code(&IQuorviClient::ClosePort), kOk);
        // Closing also drops what was waiting, so every round starts with an empty queue.
        EXPECT_EQ(Waiting(), 0);
    }
}

} // namespace

namespace com_test {

// Runs the shared ServerDispatch suite with the method names it looks up through IDispatch, the
// text that GetVer is expected to return, and an empty last field.
INSTANTIATE_TEST_SUITE_P(Quorvi, ServerDispatch,
                         ::testing::Values(DispatchIdentity{
                             L"Quorvi.QuorviClient",
                             {L"SetPort", L"GetPort", L"SetPortParam", L"GetPortParam", L"OpenPort",
                              L"ClosePort", L"IsPortOpen", L"SendCmd", L"RecvCmd", L"DataInQueue",
                              L"ClearRx", L"SendData", L"RecvData", L"GetVer", L"SetDtrRts",
                              L"SwitchFlowControl"},
                             L"[Quorvi.dll 1.0.0.6]",
                             L""}));

} // namespace com_test
