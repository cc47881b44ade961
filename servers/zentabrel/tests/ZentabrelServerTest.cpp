// Zentabrel as its clients see it: registered, created by ProgID, called through its vtable and
// by name through IDispatch.
#include "CallByName.h"
#include "com/tests/ServerDispatchSuite.h"
#include "Zentabrel.h"
#include "ZentabrelResults.h"

#include "com/Automation.h"

#include <gtest/gtest.h>
#include <olectl.h>
#include <wrl/client.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using Microsoft::WRL::ComPtr;

namespace {

// The class context the program creates its components with: in-process server and handler,
// local and remote server.
constexpr DWORD kAnyContext = 0x17;

// The process id in the name keeps concurrent test runs from sharing files.
std::filesystem::path TempFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::filesystem::path(folder) /
           (std::to_wstring(GetCurrentProcessId()) + L"-zentabrel-" + name);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ZentabrelServer : public ::testing::Test {
protected:
    // Each test starts COM in a single-threaded apartment, finds the class by ProgID and creates
    // it through IZentabrelSvr in any of the four contexts.
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        CLSID clsid;
        ASSERT_EQ(CLSIDFromProgID(L"Zentabrel.ZentabrelSvr", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, kAnyContext, __uuidof(IZentabrelSvr), &server_),
                  S_OK);
    }
    void TearDown() override {
        // The server is released before CoUninitialize, while the apartment it lives in still
        // exists.
        server_.Reset();
        for (const auto& path : files_)
            std::filesystem::remove(path);
        CoUninitialize();
    }

    // The path is recorded first, so TearDown deletes the file even when an assertion ends the
    // test early.
    std::filesystem::path File(const wchar_t* name) {
        files_.push_back(TempFile(name));
        return files_.back();
    }

    // Calls a method by name through IDispatch with the arguments in their declared order.
    HRESULT CallByName(const wchar_t* name, const std::vector<VARIANT>& arguments,
                       VARIANT* result) {
        return com_test::CallByName(server_.Get(), name, arguments, result);
    }

    ComPtr<IZentabrelSvr> server_;
    std::vector<std::filesystem::path> files_;
};

// The plain and the versioned ProgID must both resolve to the ZentabrelSvr class id.
TEST_F(ZentabrelServer, BothProgIdsNameTheClass) {
    for (const wchar_t* progId : {L"Zentabrel.ZentabrelSvr", L"Zentabrel.ZentabrelSvr.1"}) {
        CLSID clsid;
        ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
        EXPECT_TRUE(IsEqualCLSID(clsid, __uuidof(ZentabrelSvr))) << progId;
    }
}

TEST_F(ZentabrelServer, GetVerReportsTheVersionResource) {
    struct Case {
        long option;
        const wchar_t* text;
    } cases[] = {
        {0, L"[Zentabrel.dll 1.0.0.1]"}, {1, L"[Zentabrel.dll 1.0.0.1]"}, {2, L""}, {-1, L""}};
    for (const Case& c : cases) {
        com::Bstr version;
        ASSERT_EQ(server_->GetVer(c.option, version.Receive()), S_OK);
        EXPECT_EQ(version.View(), c.text) << c.option;
    }
}

TEST_F(ZentabrelServer, EncodesAndDecodesFiles) {
    auto plain = File(L"plain.txt"), coded = File(L"coded.qzd"), back = File(L"back.txt");
    WriteFile(plain, "abracadabra");
    com::Bstr in(plain.wstring()), out(coded.wstring()), again(back.wstring());
    long code = -1;
    ASSERT_EQ(server_->Encode(in.Get(), out.Get(), &code), S_OK);
    EXPECT_EQ(code, zentabrel::kResultOk);
    // 44 bytes, as the coder tests work out: 16 header bytes, 25 for the five entries and 3 stream
    // bytes.
    EXPECT_EQ(ReadFile(coded).size(), 44u);
    ASSERT_EQ(server_->Decode(out.Get(), again.Get(), &code), S_OK);
    EXPECT_EQ(code, zentabrel::kResultOk);
    EXPECT_EQ(ReadFile(back), "abracadabra");
}

TEST_F(ZentabrelServer, EncodeAnswersByNameWithItsResultCode) {
    auto plain = File(L"named.txt"), coded = File(L"named.qzd");
    WriteFile(plain, "Tavik");
    com::Bstr in(plain.wstring()), out(coded.wstring());
    VARIANT arguments[2];
    // The VARIANTs only borrow the strings that in and out own, so they are never cleared here.
    V_VT(&arguments[0]) = V_VT(&arguments[1]) = VT_BSTR;
    V_BSTR(&arguments[0]) = in.Get();
    V_BSTR(&arguments[1]) = out.Get();
    com::Variant result;
    ASSERT_EQ(CallByName(L"Encode", {arguments[0], arguments[1]}, result.Receive()), S_OK);
    // Called by name, Encode returns the result code as a VT_I4 result rather than through an
    // argument.
    ASSERT_EQ(V_VT(&result.Get()), VT_I4);
    EXPECT_EQ(V_I4(&result.Get()), zentabrel::kResultOk);
    EXPECT_TRUE(std::filesystem::exists(coded));
}

// A missing input still returns S_OK, with the failure carried in the result code. Only a missing
// place for the code gives an HRESULT error.
TEST_F(ZentabrelServer, FailuresComeBackAsResultCodes) {
    auto missing = File(L"missing.txt"), out = File(L"never.qzd");
    com::Bstr in(missing.wstring()), target(out.wstring());
    long code = -1;
    EXPECT_EQ(server_->Decode(in.Get(), target.Get(), &code), S_OK);
    EXPECT_EQ(code, zentabrel::kResultInputNotFound);
    // Null paths give the same result code as a missing file.
    EXPECT_EQ(server_->Encode(nullptr, nullptr, &code), S_OK);
    EXPECT_EQ(code, zentabrel::kResultInputNotFound);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(server_->Encode(in.Get(), target.Get(), nullptr), E_POINTER);
}

// The connection-point container is there, but it has no point for the declared event interface.
TEST_F(ZentabrelServer, DeclaresEventsButOffersNoConnectionPoint) {
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(server_.As(&container), S_OK);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(__uuidof(_IZentabrelSvrEvents), &point),
              CONNECT_E_NOCONNECTION);
}

} // namespace

namespace com_test {

// Gives the shared dispatch suite the ProgID, the three method names in order, the text GetVer
// reports, and the further name PackTheme.
INSTANTIATE_TEST_SUITE_P(Zentabrel, ServerDispatch,
                         ::testing::Values(DispatchIdentity{L"Zentabrel.ZentabrelSvr",
                                                            {L"GetVer", L"Decode", L"Encode"},
                                                            L"[Zentabrel.dll 1.0.0.1]",
                                                            L"PackTheme"}));

} // namespace com_test
