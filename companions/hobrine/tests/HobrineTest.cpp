// Hobrine as the dial-up page reaches it, created by ProgID, in its test mode: the value
// TestScript of the test mode's key makes it play states to the owner window and journal every
// call.
#include "CallByName.h"
#include "Hobrine.h"
#include "HobrineCodes.h"
#include "HobrineTestMode.h"
#include "PumpMessages.h"
#include "RegistryKey.h"
#include "ScratchFolder.h"
#include "SerialPairLease.h"
#include "SerialPeer.h"
#include "com/Automation.h"
#include "win32/Handles.h"

#include <gtest/gtest.h>
#include <wrl/client.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

constexpr wchar_t kEntry[] = L"Tavik GPRS";
constexpr DWORD kWaitMs = 5000;

class HobrineTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                  nullptr);
        ASSERT_NE(nullptr, window_);
    }
    void TearDown() override {
        dial_.Reset();
        DestroyWindow(window_);
        CoUninitialize();
    }

    // Creates the component with the script in force; an empty script is the real dialler.
    void Create(const wchar_t* script, const wchar_t* expectedPassword = L"") {
        ASSERT_TRUE(testMode_.SetString(kTestScriptValue, script));
        ASSERT_TRUE(testMode_.SetString(kTestJournalValue, scratch_.File(L"journal.txt")));
        ASSERT_TRUE(testMode_.SetString(kTestPasswordValue, expectedPassword));
        CLSID clsid{};
        ASSERT_EQ(S_OK, CLSIDFromProgID(L"Hobrine.DialCtrl", &clsid));
        ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDialCtrl),
                                         &dial_));
    }

    long SetOwner() {
        long result = -1;
        EXPECT_EQ(S_OK,
                  dial_->SetOwnerWindow(HandleToLong(window_), com::Bstr(kEntry).Get(), &result));
        return result;
    }

    long SetParam(long index, const wchar_t* value) {
        long result = -1;
        EXPECT_EQ(S_OK, dial_->SetParam(index, com::Bstr(value).Get(), &result));
        return result;
    }

    long Dial() {
        long result = -1;
        EXPECT_EQ(S_OK, dial_->Dial(&result));
        return result;
    }

    long HangUp() {
        long result = -1;
        EXPECT_EQ(S_OK, dial_->HangUp(&result));
        return result;
    }

    long SetPort(const std::wstring& port) {
        long result = -1;
        EXPECT_EQ(S_OK, dial_->SetPortName(com::Bstr(port.c_str()).Get(), &result));
        return result;
    }

    long EntryState() {
        long connected = -1, result = -1;
        EXPECT_EQ(S_OK, dial_->IsEntryConnected(com::Bstr(kEntry).Get(), &connected, &result));
        EXPECT_EQ(0, result);
        return connected;
    }
    bool IsConnected() { return EntryState() == kEntryConnected; }
    // A component of a later run of the program: made anew, with nothing bound to it.
    void CreateAnew() {
        dial_.Reset();
        CLSID clsid{};
        ASSERT_EQ(S_OK, CLSIDFromProgID(L"Hobrine.DialCtrl", &clsid));
        ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDialCtrl),
                                         &dial_));
    }
    void SetTestValue(const wchar_t* name, DWORD value) {
        ASSERT_TRUE(testMode_.SetNumber(name, value));
    }

    std::wstring ErrorText(long code) {
        com::Bstr text;
        EXPECT_EQ(S_OK, dial_->GetErrorText(code, text.Receive()));
        return std::wstring(text.View());
    }

    // The notifications that reach the window until one ends the dial (a finished state or an
    // error) or the wait runs out.
    std::vector<std::pair<long, long>> Notifications() {
        long message = 0;
        EXPECT_EQ(S_OK, dial_->GetNotifyMessage(&message));
        std::vector<std::pair<long, long>> received;
        DWORD start = GetTickCount();
        while (GetTickCount() - start < kWaitMs) {
            MSG msg;
            if (!PeekMessageW(&msg, window_, static_cast<UINT>(message), static_cast<UINT>(message),
                              PM_REMOVE)) {
                Sleep(5);
                continue;
            }
            long state = static_cast<long>(msg.wParam);
            long error = static_cast<long>(msg.lParam);
            received.emplace_back(state, error);
            if (error != 0 || (state & kStateConnected)) {
                break;
            }
        }
        return received;
    }

    std::string Journal() {
        std::vector<uint8_t> bytes = scratch_.Read(L"journal.txt");
        return std::string(bytes.begin(), bytes.end());
    }

    ScratchFolder scratch_;
    HobrineTestMode testMode_;
    HWND window_ = nullptr;
    ComPtr<IDialCtrl> dial_;
};

using States = std::vector<std::pair<long, long>>;

// A serial pair whose one end a played dial takes, as it takes the phone's port, and whose other
// end hears the marks the dial leaves on the line.
struct PhoneLine {
    SerialPairLease pair;
    SerialPeer phone{pair.PeerPortName()};

    bool IsReady() const { return pair.IsHeld() && phone.IsOpen(); }
    std::string Heard(const char* mark) {
        const std::vector<uint8_t> bytes = phone.Receive(std::strlen(mark) + 1, kWaitMs);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(HobrineTest, PlaysTheScriptedStatesToTheOwnerWindow) {
    Create(L"0,1,2,3,4,5,14,8192");
    EXPECT_EQ(0, SetOwner());
    EXPECT_EQ(0, Dial());
    EXPECT_EQ((States{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {14, 0}, {8192, 0}}),
              Notifications());
    long state = 0;
    EXPECT_EQ(S_OK, dial_->GetConnectState(&state));
    EXPECT_EQ(kStateConnected, state);
    EXPECT_TRUE(IsConnected());

    EXPECT_EQ(0, HangUp());
    EXPECT_FALSE(IsConnected());
}

TEST_F(HobrineTest, AScriptedErrorEndsTheDialUnconnected) {
    Create(L"0,1,2:678,3,8192");
    SetOwner();
    EXPECT_EQ(0, Dial());
    EXPECT_EQ((States{{0, 0}, {1, 0}, {2, 678}}), Notifications());
    EXPECT_FALSE(IsConnected());
    EXPECT_FALSE(ErrorText(678).empty());
}

// As a real dial keeps its connection, a played one is kept, whatever state it ends in, until it
// is hung up: only then can the next dial start.
TEST_F(HobrineTest, ADialIsKeptUntilItIsHungUp) {
    struct Case {
        const char* what;
        const wchar_t* script;
        States played;
    };
    const Case cases[] = {
        {"connected", L"0,8192", {{0, 0}, {8192, 0}}},
        {"failed with an error", L"0,2:678", {{0, 0}, {2, 678}}},
        {"disconnected", L"0,1,8193", {{0, 0}, {1, 0}, {8193, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Create(c.script);
        SetOwner();
        EXPECT_EQ(0, Dial());
        EXPECT_EQ(c.played, Notifications());
        EXPECT_EQ(kHobrineDialRunning, Dial());
        EXPECT_EQ(0, HangUp());
        EXPECT_EQ(0, Dial());
        EXPECT_EQ(c.played, Notifications());
        EXPECT_EQ(0, HangUp());
        dial_.Reset();
    }
}

// Like a real dial, a played one takes the phone's line until it is hung up, and marks on the
// line where it takes it and where it lets go of it; a port that cannot be opened fails the dial.
TEST_F(HobrineTest, APlayedDialMarksTheLineItHoldsUntilItIsHungUp) {
    PhoneLine line;
    ASSERT_TRUE(line.IsReady()) << line.pair.Problem();
    Create(L"0,8192");
    SetOwner();
    EXPECT_EQ(0, SetPort(line.pair.PortName()));
    EXPECT_EQ(0, Dial());
    EXPECT_EQ(std::string(kDialHoldsLineMark) + "\r", line.Heard(kDialHoldsLineMark));
    Notifications();
    EXPECT_EQ(0, HangUp());
    EXPECT_EQ(std::string(kDialReleasesLineMark) + "\r", line.Heard(kDialReleasesLineMark));

    struct Refused {
        const wchar_t* port;
        long result;
    };
    for (const Refused& refused : {Refused{L"..\\COM1", ERROR_INVALID_NAME},
                                   Refused{L"COM999", ERROR_FILE_NOT_FOUND}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(refused.port)));
        SetPort(refused.port);
        EXPECT_EQ(refused.result, Dial());
    }
}

// As Windows keeps a dial-up connection, a played one outlives the component and the program that
// made it: a component of a later run finds it up by its entry and hangs it up, letting go of the
// phone's line, with nothing bound to it. One that the other side dropped is found ended, though
// nothing reported it.
TEST_F(HobrineTest, AConnectionOutlivesTheComponentThatMadeIt) {
    PhoneLine line;
    ASSERT_TRUE(line.IsReady()) << line.pair.Problem();
    Create(L"0,8192");
    SetOwner();
    SetPort(line.pair.PortName());
    EXPECT_EQ(0, Dial());
    EXPECT_EQ(std::string(kDialHoldsLineMark) + "\r", line.Heard(kDialHoldsLineMark));
    EXPECT_EQ((States{{0, 0}, {8192, 0}}), Notifications());

    CreateAnew();
    EXPECT_TRUE(IsConnected());
    EXPECT_EQ(0, HangUp());
    EXPECT_EQ(std::string(kDialReleasesLineMark) + "\r", line.Heard(kDialReleasesLineMark));
    EXPECT_FALSE(IsConnected());
    CreateAnew();
    EXPECT_FALSE(IsConnected());

    Create(L"0,8192,wait,drop");
    SetOwner();
    EXPECT_EQ(0, Dial());
    EXPECT_EQ((States{{0, 0}, {8192, 0}}), Notifications());
    EXPECT_TRUE(IsConnected());
    const win32::UniqueHandle otherSide(CreateEventW(nullptr, FALSE, FALSE, kTestScriptGoEvent));
    SetEvent(otherSide.get());
    const DWORD start = GetTickCount();
    while (IsConnected() && GetTickCount() - start < kWaitMs) {
        Sleep(10);
    }
    EXPECT_EQ(kEntryDropped, EntryState()) << "the dropped connection ended, listed still";
    MSG reported;
    EXPECT_FALSE(PeekMessageW(&reported, window_, kHobrineNotifyMessage, kHobrineNotifyMessage,
                              PM_REMOVE))
        << "nothing reported the drop";
    CreateAnew();
    EXPECT_EQ(kEntryDropped, EntryState()) << "it holds the port until it is hung up";
    EXPECT_EQ(0, HangUp());
    EXPECT_EQ(kEntryNotConnected, EntryState());
}

// The test mode can make the component answer as a real one may: its entry query failing, its
// hang-up waiting until the connection has been released.
TEST_F(HobrineTest, TheQueryCanFailAndTheHangUpTakeItsTime) {
    constexpr DWORD kHangUpMs = 300;
    Create(L"0,8192");
    SetTestValue(kTestEntryQueryErrorValue, ERROR_ACCESS_DENIED);
    SetTestValue(kTestHangUpMsValue, kHangUpMs);
    long connected = -1;
    long result = 0;
    EXPECT_EQ(S_OK, dial_->IsEntryConnected(com::Bstr(kEntry).Get(), &connected, &result));
    EXPECT_EQ(static_cast<long>(ERROR_ACCESS_DENIED), result);
    EXPECT_EQ(-1, connected) << "a failed query leaves the answer untouched";
    const DWORD start = GetTickCount();
    EXPECT_EQ(0, HangUp());
    // The clock's tick is coarser than a millisecond.
    EXPECT_GE(GetTickCount() - start + 20, kHangUpMs);
}

// A hang-up that fails, as a real one may, leaves the connection as it was: still up, and hung up
// by the next try.
TEST_F(HobrineTest, AHangUpThatFailsLeavesTheConnectionUp) {
    Create(L"0,8192");
    SetOwner();
    EXPECT_EQ(0, Dial());
    Notifications();
    SetTestValue(kTestHangUpErrorValue, ERROR_ACCESS_DENIED);
    EXPECT_EQ(static_cast<long>(ERROR_ACCESS_DENIED), HangUp());
    EXPECT_TRUE(IsConnected());
    SetTestValue(kTestHangUpErrorValue, 0);
    EXPECT_EQ(0, HangUp());
    EXPECT_FALSE(IsConnected());
}

// A hang-up waits for the connection's release, seconds on a real system. The window's calls
// meanwhile (its settings, the entry query, an error's text) answer at once: the window's thread
// never waits for a hang-up.
TEST_F(HobrineTest, CallsDuringAHangUpAnswerAtOnce) {
    constexpr DWORD kHangUpMs = 3000;
    Create(L"0,8192");
    SetOwner();
    EXPECT_EQ(0, Dial());
    Notifications();
    SetTestValue(kTestHangUpMsValue, kHangUpMs);
    std::atomic<bool> hungUp = false;
    // The object is called as it is from every thread, as the dial-up window's threads call it.
    IDialCtrl* shared = dial_.Get();
    std::thread hangUp([&] {
        long result = -1;
        shared->HangUp(&result);
        hungUp = true;
    });
    Sleep(100); // the hang-up is under way
    long result = -1;
    EXPECT_EQ(S_OK, dial_->SetDeviceName(com::Bstr(L"Mobile Modem GPRS").Get(), &result));
    SetParam(0, L"*99#");
    SetPort(L"COM7");
    SetOwner();
    long connected = -1;
    EXPECT_EQ(S_OK, dial_->IsEntryConnected(com::Bstr(kEntry).Get(), &connected, &result));
    EXPECT_FALSE(ErrorText(678).empty());
    EXPECT_FALSE(hungUp) << "every call answered while the hang-up was still under way";
    hangUp.join();
}

// The object is registered for every apartment and hands itself to another as it is, so that the
// dial-up window's threads, which are apartments of their own, call it without waiting for the
// window's thread.
TEST_F(HobrineTest, AnotherApartmentGetsTheObjectItself) {
    Create(L"");
    ComPtr<IGlobalInterfaceTable> table;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_PPV_ARGS(&table)));
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, table->RegisterInterfaceInGlobal(dial_.Get(), __uuidof(IDialCtrl), &cookie));
    IUnknown* identity = nullptr;
    ASSERT_EQ(S_OK, dial_->QueryInterface(IID_PPV_ARGS(&identity)));
    identity->Release();
    IUnknown* handed = nullptr;
    std::atomic<bool> done = false;
    std::thread apartment([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ComPtr<IDialCtrl> there;
        if (SUCCEEDED(table->GetInterfaceFromGlobal(cookie, IID_PPV_ARGS(&there)))) {
            ComPtr<IUnknown> thereIdentity;
            there.As(&thereIdentity);
            handed = thereIdentity.Get();
        }
        there.Reset();
        CoUninitialize();
        done = true;
    });
    // A proxy would call back into this apartment, which serves it meanwhile.
    PumpMessagesUntil([&] { return done.load(); }, kWaitMs);
    apartment.join();
    table->RevokeInterfaceFromGlobal(cookie);
    EXPECT_EQ(identity, handed) << "no proxy between the apartments";
}

// Where tests once kept the test mode's values, for every process of the user alike: here they
// are left behind as a test ended at its time limit would leave them, and removed again.
class ValuesLeftInTheFormerTestKey {
public:
    static constexpr wchar_t kPath[] = L"Software\\Darnwick\\DLL\\Hobrine";

    ValuesLeftInTheFormerTestKey(const wchar_t* script, const std::wstring& journal) {
        CRegistryKey key;
        planted_ = key.Create(HKEY_CURRENT_USER, kPath) &&
                   key.SetString(kTestScriptValue, script) &&
                   key.SetString(kTestJournalValue, journal);
    }
    ~ValuesLeftInTheFormerTestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, kPath); }
    ValuesLeftInTheFormerTestKey(const ValuesLeftInTheFormerTestKey&) = delete;
    ValuesLeftInTheFormerTestKey& operator=(const ValuesLeftInTheFormerTestKey&) = delete;

    bool IsPlanted() const { return planted_; }

private:
    bool planted_ = false;
};

// The test mode is the process's own: a script and a journal left in the registry by anyone are
// not used by a process without the variable; the component dials for real, playing nothing and
// writing no journal.
TEST(HobrineWithoutTestMode, AScriptLeftInTheRegistryIsNotPlayed) {
    ASSERT_EQ(0u, GetEnvironmentVariableW(kTestModeVariable, nullptr, 0))
        << "the test process itself runs without the test mode";
    ScratchFolder scratch;
    const std::wstring journal = scratch.File(L"journal.txt");
    const ValuesLeftInTheFormerTestKey left(L"0,8192", journal);
    ASSERT_TRUE(left.IsPlanted());
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                  nullptr);
    {
        ComPtr<IDialCtrl> dial;
        CLSID clsid{};
        ASSERT_EQ(S_OK, CLSIDFromProgID(L"Hobrine.DialCtrl", &clsid));
        ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER,
                                         __uuidof(IDialCtrl), &dial));
        long result = -1;
        dial->SetOwnerWindow(HandleToLong(window), com::Bstr(kEntry).Get(), &result);
        dial->Dial(&result);
        Sleep(200);
        MSG played;
        EXPECT_FALSE(PeekMessageW(&played, window, kHobrineNotifyMessage, kHobrineNotifyMessage,
                                  PM_REMOVE))
            << "no scripted state reached the window";
        dial->HangUp(&result);
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(journal.c_str())) << "nothing journalled";
    DestroyWindow(window);
    CoUninitialize();
}

// The journal never holds the password, only whether it is the one the test expects.
TEST_F(HobrineTest, JournalsWhetherThePasswordIsTheExpectedOne) {
    Create(L"0,8192", L"Secret-Pass");
    SetOwner();
    SetParam(0, L"*99#");
    SetParam(1, kEntry);
    SetParam(2, L"*99***1#");
    SetParam(3, L"gprs");
    for (const wchar_t* password : {L"Secret-Pass", L"secret-pass", L"", L"Secret-Pass "}) {
        SetParam(4, password);
    }
    Dial();
    Notifications();
    const std::string journal = Journal();
    const std::string expected = "SetParam(1, \"Tavik GPRS\") = 0\r\n"
                                 "SetParam(2, \"*99***1#\") = 0\r\n"
                                 "SetParam(3, \"gprs\") = 0\r\n"
                                 "SetParam(4, <password matches>) = 0\r\n"
                                 "SetParam(4, <password differs>) = 0\r\n"
                                 "SetParam(4, <password differs>) = 0\r\n"
                                 "SetParam(4, <password differs>) = 0\r\n"
                                 "Dial() = 0\r\n";
    EXPECT_NE(std::string::npos, journal.find(expected)) << journal;
    EXPECT_EQ(std::string::npos, journal.find("ecret")) << journal;
}

TEST_F(HobrineTest, RefusesWhatItCannotUse) {
    Create(L"0,8192");
    EXPECT_EQ(kHobrineNoOwnerWindow, Dial());
    EXPECT_EQ(kHobrineBadParamIndex, SetParam(5, L"x"));
    EXPECT_EQ(kHobrineBadParamIndex, SetParam(-1, L"x"));
    for (long code : {kHobrineNoRemoteAccess, kHobrineBadParamIndex, kHobrineDialRunning,
                      kHobrineNoOwnerWindow, kHobrineTextTooLong}) {
        EXPECT_FALSE(ErrorText(code).empty()) << code;
    }
}

TEST_F(HobrineTest, NotifiesWithTheRemoteAccessDialEvent) {
    Create(L"");
    long message = 0;
    EXPECT_EQ(S_OK, dial_->GetNotifyMessage(&message));
    EXPECT_EQ(static_cast<long>(WM_RASDIALEVENT), message);
}

TEST_F(HobrineTest, ReportsItsVersionByName) {
    Create(L"");
    EXPECT_EQ(L"[Hobrine.dll 1.0.0.2]", com_test::GetVerByName(dial_.Get()));
}

} // namespace
