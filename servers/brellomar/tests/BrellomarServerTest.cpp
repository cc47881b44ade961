// Brellomar as its clients see it: registered, created by ProgID, called through its vtable and
// by name through IDispatch.
#include "Brellomar.h"
#include "CallByName.h"
#include "com/tests/ServerDispatchSuite.h"
#include "TestArchive.h"
#include "TreeFiles.h"

#include "ThemeArchiveFormat.h"

#include "com/Automation.h"

#include <gtest/gtest.h>
#include <olectl.h>
#include <wrl/client.h>

#include <iterator>

using Microsoft::WRL::ComPtr;

namespace brellomar::test {
namespace {

namespace fs = std::filesystem;

// The class context the program creates its components with: in-process server and handler,
// local and remote server.
constexpr DWORD kAnyContext = 0x17;
// This is the text GetVer returns for options 0 and 1. The ServerDispatch instantiation at the end
// repeats it.
const std::wstring kVersion = L"[Brellomar.dll 1.0.0.1]";

VARIANT LongArgument(long value) {
    VARIANT argument;
    V_VT(&argument) = VT_I4;
    V_I4(&argument) = value;
    return argument;
}

// In each test that uses this, the com::Bstr objects are declared before the call table and
// outlive every VARIANT built from them.
VARIANT TextArgument(const com::Bstr& text) {
    VARIANT argument;
    V_VT(&argument) = VT_BSTR;
    V_BSTR(&argument) = text.Get();
    return argument;
}

class BrellomarServer : public ::testing::Test {
protected:
    // Each test runs in its own single-threaded apartment, and the ASSERTs stop the test when COM
    // or creation fails.
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        server_ = Create();
        ASSERT_TRUE(server_);
    }
    // The server is released before CoUninitialize so no interface outlives COM on this thread.
    void TearDown() override {
        server_.Reset();
        CoUninitialize();
    }

    // Creating the object by ProgID also exercises the registration. Failure returns a null
    // pointer, which the callers assert against.
    static ComPtr<IBrellomarSvr> Create() {
        ComPtr<IBrellomarSvr> server;
        CLSID clsid;
        if (CLSIDFromProgID(L"Brellomar.BrellomarSvr", &clsid) == S_OK) {
            CoCreateInstance(clsid, nullptr, kAnyContext, __uuidof(IBrellomarSvr), &server);
        }
        return server;
    }

    // The server is a parameter so a test can pack through a second object. The code starts at -1
    // so an out value that was never set shows up as a mismatch.
    long Pack(IBrellomarSvr* server, const std::wstring& folder, const std::wstring& archive) {
        long code = -1;
        EXPECT_EQ(server->PackTheme(com::Bstr(folder).Get(), com::Bstr(archive).Get(), &code),
                  S_OK);
        return code;
    }

    long Unpack(const std::wstring& archive, const std::wstring& folder) {
        long code = -1;
        EXPECT_EQ(server_->UnpackTheme(com::Bstr(archive).Get(), com::Bstr(folder).Get(), &code),
                  S_OK);
        return code;
    }

    // Calls a method by name through IDispatch with the arguments in their declared order.
    HRESULT CallByName(const wchar_t* name, const std::vector<VARIANT>& arguments,
                       VARIANT* result) {
        return com_test::CallByName(server_.Get(), name, arguments, result);
    }

    ComPtr<IBrellomarSvr> server_;
    ScratchFolder scratch_;
};

// The version-independent ProgID and the versioned ProgID must resolve to the same CLSID. fs::path
// narrows the wide ProgID for the failure message.
TEST_F(BrellomarServer, BothProgIdsNameTheClass) {
    for (const wchar_t* progId : {L"Brellomar.BrellomarSvr", L"Brellomar.BrellomarSvr.1"}) {
        CLSID clsid;
        ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << fs::path(progId).string();
        EXPECT_TRUE(IsEqualCLSID(clsid, __uuidof(BrellomarSvr)));
    }
}

// Options 0 and 1 return the version text; 2 and -1 return an empty text.
TEST_F(BrellomarServer, GetVerReportsTheVersionResource) {
    const std::pair<long, std::wstring> cases[] = {
        {0, kVersion}, {1, kVersion}, {2, L""}, {-1, L""}};
    for (const auto& [option, text] : cases) {
        com::Bstr version;
        ASSERT_EQ(server_->GetVer(option, version.Receive()), S_OK);
        EXPECT_EQ(version.View(), text) << option;
    }
}

TEST_F(BrellomarServer, PacksAndUnpacksAFolderTree) {
    scratch_.Put(L"in\\a.txt", "abc");
    scratch_.Put(L"in\\sub\\b.txt", "defgh");
    const std::wstring archive = scratch_ / L"ThemeData.dat";
    ASSERT_EQ(Pack(server_.Get(), scratch_ / L"in", archive), kThemeOk);
    // The size is the fixed header and root name, one fixed-size entry per file, and the eight
    // body bytes "abc" plus "defgh". Any change to the layout changes this number.
    EXPECT_EQ(ReadBytes(archive).size(), 1600u);
    ASSERT_EQ(Unpack(archive, scratch_ / L"ThemeFile"), kThemeOk);
    EXPECT_EQ(FilesBelow(fs::path(scratch_.Path()) / L"ThemeFile"),
              FilesBelow(fs::path(scratch_.Path()) / L"in"));
}

// A second object made by Create starts with an empty root name. Packing a missing folder succeeds
// and produces an archive with no entries.
TEST_F(BrellomarServer, RootNameStaysWithItsObject) {
    long code = -1;
    ASSERT_EQ(server_->SetRootName(com::Bstr(L"Blue").Get(), &code), S_OK);
    EXPECT_EQ(code, kThemeOk);
    const std::wstring first = scratch_ / L"first.dat";
    const std::wstring second = scratch_ / L"second.dat";
    ASSERT_EQ(Pack(server_.Get(), scratch_ / L"missing", first), kThemeOk);
    ComPtr<IBrellomarSvr> other = Create();
    ASSERT_TRUE(other);
    ASSERT_EQ(Pack(other.Get(), scratch_ / L"missing", second), kThemeOk);
    EXPECT_EQ(ReadArchive(ReadBytes(first)).rootName, L"Blue");
    EXPECT_EQ(ReadArchive(ReadBytes(second)).rootName, L"");
}

// Failures arrive as result codes alongside S_OK. A null BSTR reads as an empty text, so the null
// folder is refused as kThemeFileError. Only a null out pointer gives an HRESULT error.
TEST_F(BrellomarServer, FailuresAreResultCodesNotHresults) {
    WriteBytes(scratch_ / L"bad.dat", Bytes(15, '+'));
    EXPECT_EQ(Unpack(scratch_ / L"missing.dat", scratch_ / L"out"), kThemeFileError);
    EXPECT_EQ(Unpack(scratch_ / L"bad.dat", scratch_ / L"out"), kThemeNotAnArchive);
    long code = -1;
    EXPECT_EQ(server_->UnpackTheme(nullptr, nullptr, &code), S_OK);
    EXPECT_EQ(code, kThemeFileError);
    EXPECT_EQ(server_->UnpackTheme(nullptr, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(server_->PackTheme(nullptr, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(server_->SetRootName(nullptr, nullptr), E_POINTER);
}

TEST_F(BrellomarServer, MethodsAnswerByNameThroughIDispatch) {
    scratch_.Put(L"in\\a.txt", "abc");
    const com::Bstr folder(scratch_ / L"in"), archive(scratch_ / L"ThemeData.dat"),
        output(scratch_ / L"ThemeFile"), rootName(L"Blue");
    struct Call {
        const wchar_t* name;
        std::vector<VARIANT> arguments;
    };
    // The order matters: SetRootName must come before PackTheme so the archive carries "Blue", and
    // PackTheme must create the archive before UnpackTheme reads it.
    const Call calls[] = {
        {L"SetRootName", {TextArgument(rootName)}},
        {L"PackTheme", {TextArgument(folder), TextArgument(archive)}},
        {L"UnpackTheme", {TextArgument(archive), TextArgument(output)}},
    };
    for (const Call& call : calls) {
        com::Variant result;
        ASSERT_EQ(CallByName(call.name, call.arguments, result.Receive()), S_OK);
        ASSERT_EQ(V_VT(&result.Get()), VT_I4);
        EXPECT_EQ(V_I4(&result.Get()), kThemeOk) << fs::path(call.name).string();
    }
    EXPECT_EQ(ReadArchive(ReadBytes(archive.View())).rootName, L"Blue");
    EXPECT_EQ(FilesBelow(output.View()), FilesBelow(folder.View()));

    com::Variant version;
    ASSERT_EQ(CallByName(L"GetVer", {LongArgument(0)}, version.Receive()), S_OK);
    ASSERT_EQ(V_VT(&version.Get()), VT_BSTR);
    EXPECT_EQ(com::ViewOf(V_BSTR(&version.Get())), kVersion);
}

// ISupportErrorInfo answers S_OK for the server's own interface and S_FALSE for IDispatch.
TEST_F(BrellomarServer, SupportsErrorInfoForItsOwnInterfaceOnly) {
    ComPtr<ISupportErrorInfo> errorInfo;
    ASSERT_EQ(server_.As(&errorInfo), S_OK);
    EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(__uuidof(IBrellomarSvr)), S_OK);
    EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
}

// The object is a connection point container, yet it has no connection point for its event
// interface.
TEST_F(BrellomarServer, DeclaresEventsButOffersNoConnection) {
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(server_.As(&container), S_OK);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(__uuidof(_IBrellomarSvrEvents), &point),
              CONNECT_E_NOCONNECTION);
}

} // namespace
} // namespace brellomar::test

namespace com_test {

INSTANTIATE_TEST_SUITE_P(Brellomar, ServerDispatch,
                         ::testing::Values(DispatchIdentity{
                             L"Brellomar.BrellomarSvr",
                             {L"GetVer", L"SetRootName", L"PackTheme", L"UnpackTheme"},
                             L"[Brellomar.dll 1.0.0.1]",
                             L""}));

} // namespace com_test
