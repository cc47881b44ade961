/*
 * Tests the companion clients against three kinds of component: one that no registration knows or
 * whose creation is made to fail, fake coders installed through CComponentOverride, and the
 * registered components themselves. Each fixture test initialises COM and collects every message
 * box, so a test can check that a failure message appears once per wrapper, or not at all when
 * creation succeeded. The standalone tests check DescribeCoderFailure and GetStateText without a
 * component. HobrineClientTest plays a dial through a message-only window.
 */
#include "BrellomarClient.h"
#include "CompanionCodes.h"
#include "FailingComponent.h"
#include "HobrineClient.h"
#include "HobrineCodes.h"
#include "HobrineTestMode.h"
#include "PelvarostClient.h"
#include "ScratchFolder.h"
#include "SerialPairLease.h"
#include "SystemErrorText.h"
#include "ZentabrelClient.h"

#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

class CompanionClientTest : public testing::Test {
protected:
    // COM is initialised for each test and uninitialised in TearDown, so no component outlives the
    // test that made it.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }

    // Collects the text and request of each message box. An empty Texts() means no failure was
    // reported.
    CMessageBoxRecorder messages_;
};

// A wrapper for a ProgID that no registration knows.
class CMissingClient : public CCompanionClient<IUnknown> {
public:
    // 4242 is the failure code that every Connect on this wrapper returns.
    static constexpr CompanionInfo kMissing{L"Tavik.NoSuchComponent", L"Initial NoSuch.dll Error",
                                            4242};
    CMissingClient() : CCompanionClient(kMissing) {}
};

TEST_F(CompanionClientTest, AnUnregisteredComponentIsReportedOnceAndNeverTriedAgain) {
    CMissingClient client;
    EXPECT_EQ(4242, client.Connect());
    // The second Connect gives the code without a second message: Texts holds one entry.
    EXPECT_EQ(4242, client.Connect());
    EXPECT_EQ(Texts{L"Initial NoSuch.dll Error"}, messages_.Texts());
    EXPECT_EQ(MB_OK, messages_.Requests()[0].type);
}

// The failure message runs a modal loop: a call on the same wrapper from a message handled
// meanwhile, or from a worker at the same time, gets the fixed code at once.
TEST_F(CompanionClientTest, ACallDuringTheFailureMessageGetsTheFixedCode) {
    CMissingClient client;
    std::vector<int> duringTheBox;
    // The hook runs in place of the box. It calls Connect again on the same thread and from a
    // worker, and the recorder it replaces is put back afterwards.
    const MessageBoxHook recorder = SetMessageBoxHook([&](const MessageBoxRequest&) {
        duringTheBox.push_back(client.Connect());
        // The test waits for the worker inside the hook, so a Connect that blocked until the first
        // call finished would hang here.
        auto fromWorker = std::async(std::launch::async, [&] { return client.Connect(); });
        duringTheBox.push_back(fromWorker.get());
        return IDOK;
    });
    const int result = client.Connect();
    SetMessageBoxHook(recorder);

    EXPECT_EQ(result, 4242);
    EXPECT_EQ(duringTheBox, (std::vector<int>{4242, 4242}));
}

TEST_F(CompanionClientTest, ZentabrelThatCannotBeCreated) {
    CComponentOverride missing(L"Zentabrel.ZentabrelSvr", CreationFails);
    CZentabrelClient client;
    // Two calls on the same wrapper still produce only the one message checked below.
    EXPECT_EQ(kZentabrelClientFailed, client.Decode(L"C:\\in.qzd", L"C:\\out.xml"));
    EXPECT_EQ(kZentabrelClientFailed, client.Encode(L"C:\\in.xml", L"C:\\out.qzd"));
    EXPECT_EQ(Texts{L"Initial Zentabrel.dll Error"}, messages_.Texts());
    // A new wrapper object tries again, and says so again.
    CZentabrelClient next;
    EXPECT_EQ(kZentabrelClientFailed, next.Decode(L"C:\\in.qzd", L"C:\\out.xml"));
    EXPECT_EQ(2u, messages_.Texts().size());
}

TEST_F(CompanionClientTest, BrellomarThatCannotBeCreated) {
    CComponentOverride missing(L"Brellomar.BrellomarSvr", CreationFails);
    CBrellomarClient client;
    EXPECT_EQ(kBrellomarClientFailed, client.UnpackTheme(L"C:\\ThemeData.dat", L"C:\\Theme"));
    EXPECT_EQ(kBrellomarClientFailed, client.UnpackTheme(L"C:\\ThemeData.dat", L"C:\\Theme"));
    EXPECT_EQ(Texts{L"Initial Brellomar.dll Error"}, messages_.Texts());
}

TEST_F(CompanionClientTest, PelvarostThatCannotBeCreated) {
    CComponentOverride missing(L"Pelvarost.PelvarostSvr", CreationFails);
    CPelvarostClient client;
    EXPECT_EQ(L"", client.GetText(817));
    // The list starts with one element, so the test proves GetLanguages empties it even when the
    // component is missing.
    std::vector<Language_s> languages{Language_s{}};
    client.GetLanguages(languages);
    EXPECT_TRUE(languages.empty());
    client.SelectLanguage(1033, L"English");
    EXPECT_EQ(L"", client.GetText(229));
    EXPECT_EQ(Texts{L"Initial Pelvarost.dll Error"}, messages_.Texts());
}

TEST_F(CompanionClientTest, HobrineThatCannotBeCreated) {
    CComponentOverride missing(L"Hobrine.DialCtrl", CreationFails);
    CHobrineClient client;
    EXPECT_EQ(0, client.GetNotifyMessage());
    // 7 is a sentinel: it must survive the failed call unchanged.
    int connected = 7;
    EXPECT_EQ(kHobrineClientFailed, client.IsEntryConnected(L"Tavik GPRS", &connected));
    EXPECT_EQ(7, connected);
    EXPECT_EQ(kHobrineClientFailed, client.SetParam(0, L"*99#"));
    EXPECT_EQ(kHobrineClientFailed, client.Dial());
    EXPECT_EQ(kHobrineClientFailed, client.HangUp());
    EXPECT_EQ(L"", client.GetErrorText(678));
    // SetPortName returns nothing. The single message checked next shows that none of these calls
    // repeated it.
    client.SetPortName(L"COM3");
    EXPECT_EQ(Texts{L"Initial Hobrine.dll Error"}, messages_.Texts());
}

// A file coder whose every call fails: its HRESULT must become the wrapper's code, not an
// exception that ends the program.
class CFailingCoder : public IZentabrelSvr {
public:
    // The object answers for IZentabrelSvr and IDispatch.
    void* FindInterface(REFIID iid) {
        return com::FindInterface<IZentabrelSvr, IDispatch>(this, iid);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }
    // Each coder method fails with E_FAIL, and the wrapper must turn that into
    // kZentabrelClientFailed.
    HRESULT STDMETHODCALLTYPE GetVer(long, BSTR*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE Decode(BSTR, BSTR, long*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE Encode(BSTR, BSTR, long*) override { return E_FAIL; }
};

TEST_F(CompanionClientTest, AFailingCallGivesTheFixedCode) {
    CComponentOverride failing(L"Zentabrel.ZentabrelSvr", com::CreateComObject<CFailingCoder>);
    CZentabrelClient client;
    EXPECT_EQ(kZentabrelClientFailed, client.Encode(L"C:\\in.xml", L"C:\\out.qzd"));
    // A component that was created but fails a call raises no message; the message belongs to
    // creation only.
    EXPECT_TRUE(messages_.Texts().empty());
}

// A file coder that runs out of memory on every file.
class COutOfMemoryCoder : public CFailingCoder {
public:
    HRESULT STDMETHODCALLTYPE Decode(BSTR, BSTR, long* code) override { return Answer(code); }
    HRESULT STDMETHODCALLTYPE Encode(BSTR, BSTR, long* code) override { return Answer(code); }

private:
    // Succeeds at the COM level and reports 4100 as the coder's result, so the client must pass
    // that value through and describe it.
    static HRESULT Answer(long* code) {
        *code = 4100;
        return S_OK;
    }
};

// The coder tells no more than that memory ran out: the client tells it as the machine's failure
// with the file it was working on, so that nobody takes the file for a damaged one.
TEST_F(CompanionClientTest, ZentabrelRunningOutOfMemoryIsTheMachinesFailure) {
    CComponentOverride coder(L"Zentabrel.ZentabrelSvr", com::CreateComObject<COutOfMemoryCoder>);
    ScratchFolder folder;
    // The content has no coded header, so ClaimedLength finds nothing and Decode goes on to the
    // coder. The loop then checks both directions.
    folder.Write(L"backup.qzd", BytesOf("a coded file"));
    CZentabrelClient client;
    const std::wstring noMemory = GetSystemErrorLine(ERROR_NOT_ENOUGH_MEMORY);
    for (bool decoding : {true, false}) {
        SCOPED_TRACE(decoding ? "decoding" : "encoding");
        FileFailure failure;
        const int result =
            decoding ? client.Decode(folder.File(L"backup.qzd"), folder.File(L"out"),
                                     kMaxDecodedBytes, &failure)
                     : client.Encode(folder.File(L"backup.qzd"), folder.File(L"out"), &failure);
        EXPECT_EQ(result, 4100);
        EXPECT_EQ(failure.access, FileFailure::Access::kRead);
        EXPECT_EQ(failure.path, folder.File(L"backup.qzd"));
        EXPECT_EQ(failure.reason, noMemory);
        // Without this check, two empty texts would let the reason comparison pass for nothing.
        EXPECT_FALSE(noMemory.empty());
    }
}

// Where the coder could not create its output although the folder takes files, the disk is too
// full for what it writes.
TEST(ZentabrelFailures, AnOutputTheDiskHasNoRoomForIsADiskTooFull) {
    ScratchFolder folder;
    folder.Write(L"in", BytesOf("x"));
    FileFailure failure;
    // 2^62 bytes exceeds any disk's free space. The input can be read and the sibling probe
    // succeeds, so the failure falls to the free-space check.
    DescribeCoderFailure(4099, folder.File(L"in"), folder.File(L"out"), uint64_t{1} << 62,
                         &failure);
    EXPECT_EQ(failure.access, FileFailure::Access::kWrite);
    EXPECT_EQ(failure.path, folder.File(L"out"));
    EXPECT_EQ(failure.reason, GetSystemErrorLine(ERROR_DISK_FULL));
    // The probe file was deleted again, so only the input remains.
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"in"});
}

TEST_F(CompanionClientTest, ZentabrelCodesAFileBothWays) {
    ScratchFolder folder;
    folder.Write(L"plain.txt", BytesOf("abracadabra"));
    CZentabrelClient client;
    // This test uses the registered coder with no override, and the text comes back unchanged
    // after a round trip.
    EXPECT_EQ(0, client.Encode(folder.File(L"plain.txt"), folder.File(L"coded")));
    EXPECT_EQ(0, client.Decode(folder.File(L"coded"), folder.File(L"back.txt")));
    EXPECT_EQ(BytesOf("abracadabra"), folder.Read(L"back.txt"));
    // The server's own code comes through unchanged.
    EXPECT_EQ(4096, client.Decode(folder.File(L"missing"), folder.File(L"x")));
    EXPECT_TRUE(messages_.Texts().empty());
}

// A coded file of one byte value is only a header: 21 bytes can claim 2 GiB of decoded data.
// The program refuses a claim no phone's data could need, before the coder writes anything.
TEST_F(CompanionClientTest, ZentabrelRefusesADecodedSizeNoPhoneNeeds) {
    ScratchFolder folder;
    const std::vector<uint8_t> bomb = {0x5E, 0x6F, 0x5E, 0x01, 0x01, 0x00, 0x00,
                                       0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00,
                                       0x00, 0x00, 0x61, 0xFF, 0xFF, 0xFF, 0x7F};
    folder.Write(L"bomb.qzd", bomb);
    CZentabrelClient client;
    EXPECT_EQ(kResultDecodedTooLarge,
              client.Decode(folder.File(L"bomb.qzd"), folder.File(L"record.xml")));
    // Decode returned before the coder ran, so no output file exists.
    EXPECT_EQ(GetFileAttributesW(folder.File(L"record.xml").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(CompanionClientTest, BrellomarAnswersWithItsOwnCode) {
    ScratchFolder folder;
    CBrellomarClient client;
    // ThemeData.dat was never written. The component answers with its own code rather than the
    // client's failure code.
    EXPECT_EQ(4099, client.UnpackTheme(folder.File(L"ThemeData.dat"), folder.File(L"ThemeFile")));
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(CompanionClientTest, PelvarostListsItsLanguages) {
    CPelvarostClient client;
    std::vector<Language_s> languages;
    client.GetLanguages(languages);
    // This expects the registered component to offer exactly these two languages, in this order.
    ASSERT_EQ(2u, languages.size());
    EXPECT_EQ(L"English", languages[0].Name);
    EXPECT_EQ(1033, languages[0].Id);
    EXPECT_EQ(L"0409", languages[0].Code);
    EXPECT_EQ(L"Deutsch", languages[1].Name);
    EXPECT_EQ(1031, languages[1].Id);
    EXPECT_EQ(1, languages[1].Index);
    client.SelectLanguage(1031, L"Deutsch");
    // After SelectLanguage, GetText answers in the selected language.
    EXPECT_EQ(L"Trennen", client.GetText(815));
}

struct StateCase {
    int state;
    const wchar_t* text;
};

TEST(HobrineStateText, NamesTheConnectionStates) {
    // The cases cover the last value of each known range, the value just past it (17 and 18,
    // 0x2001 and 0x2002), and a negative state.
    for (StateCase c :
         {StateCase{0, L"Opening Port"}, StateCase{13, L"Reauthenticatation Started"},
          StateCase{17, L"Waiting For Callback"}, StateCase{0x1000, L"Interactive"},
          StateCase{0x1003, L"Password Expired"}, StateCase{0x2000, L"Connected"},
          StateCase{0x2001, L"Disconnected"}, StateCase{-1, L"Undefine Error Code"},
          StateCase{18, L"Undefine Error Code"}, StateCase{0x2002, L"Undefine Error Code"}}) {
        EXPECT_EQ(c.text, CHobrineClient::GetStateText(c.state)) << c.state;
    }
}

// The dial-up page's road through the client, with Hobrine in its test mode.
class HobrineClientTest : public CompanionClientTest {
protected:
    void SetUp() override {
        CompanionClientTest::SetUp();
        // The script value is written before any client is created in the test.
        ASSERT_TRUE(testMode_.SetString(kTestScriptValue, L"0,1,2,5,14,8192"));
        // A message-only window receives the component's notify messages without showing anything.
        window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                  nullptr);
    }
    void TearDown() override {
        DestroyWindow(window_);
        CompanionClientTest::TearDown();
    }

    HobrineTestMode testMode_;
    HWND window_ = nullptr;
};

TEST_F(HobrineClientTest, DialsAndReportsToThePage) {
    // The played dial holds the phone's port, as a real one does.
    SerialPairLease pair;
    // The dial needs a held port pair; Problem() tells why it could not be held.
    ASSERT_TRUE(pair.IsHeld()) << pair.Problem();
    CHobrineClient client;
    int connected = 0;
    EXPECT_EQ(0, client.IsEntryConnected(L"Tavik GPRS", &connected));
    EXPECT_EQ(0, connected);
    EXPECT_EQ(0, client.SetParam(0, L"*99#"));
    client.SetPortName(pair.PortName());
    EXPECT_EQ(0, client.SetOwnerWindow(window_, L"Tavik GPRS"));
    UINT message = static_cast<UINT>(client.GetNotifyMessage());
    EXPECT_NE(0u, message);
    EXPECT_EQ(0, client.SetParam(4, L"secret"));
    EXPECT_EQ(0, client.Dial());

    std::vector<std::wstring> states;
    DWORD start = GetTickCount();
    // Only the notify message is pumped, for at most 5000 ms, until Connected arrives; Sleep keeps
    // the wait from spinning. The unsigned subtraction still holds when the tick count wraps.
    while (GetTickCount() - start < 5000 && (states.empty() || states.back() != L"Connected")) {
        MSG msg;
        if (PeekMessageW(&msg, window_, message, message, PM_REMOVE)) {
            // An lParam of 0 means the report carries no error.
            EXPECT_EQ(0, msg.lParam);
            states.push_back(CHobrineClient::GetStateText(static_cast<int>(msg.wParam)));
        } else {
            Sleep(5);
        }
    }
    EXPECT_EQ(
        (std::vector<std::wstring>{L"Opening Port", L"Port Opened", L"Connecting Device",
                                   L"Starting Authentication", L"Authenticated", L"Connected"}),
        states);
    EXPECT_EQ(0, client.IsEntryConnected(L"Tavik GPRS", &connected));
    EXPECT_EQ(1, connected);
    EXPECT_EQ(0, client.HangUp());
    EXPECT_EQ(0, client.IsEntryConnected(L"Tavik GPRS", &connected));
    // After HangUp the entry reads as not connected, not as dropped.
    EXPECT_EQ(0, connected);
    // With the component present, GetErrorText(678) gives a text, unlike the empty one in the
    // missing case.
    EXPECT_FALSE(client.GetErrorText(678).empty());
    EXPECT_TRUE(messages_.Texts().empty());
}

} // namespace
