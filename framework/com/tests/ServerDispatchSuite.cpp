/*
 * Parameterised tests that create a COM server by its ProgID and check what an automation client
 * sees through IDispatch. SetUp enters a single-threaded apartment and creates the server. Each
 * test reaches the server through Server(). TearDown releases the server before leaving COM.
 */
#include "ServerDispatchSuite.h"

#include "CallByName.h"
#include "com/ComponentCreation.h"

#include <oaidl.h>

namespace com_test {

void PrintTo(const DispatchIdentity& server, std::ostream* out) {
    *out << std::string(server.progId.begin(), server.progId.end());
}

void ServerDispatch::SetUp() {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_EQ(com::CreateComponent(GetParam().progId.c_str(), server_), S_OK);
}

void ServerDispatch::TearDown() {
    // The server is released while COM is still initialised, hence before CoUninitialize.
    server_.Reset();
    CoUninitialize();
}

TEST_P(ServerDispatch, NamesMapToTheirDispatchIds) {
    Microsoft::WRL::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(Server()->QueryInterface(IID_PPV_ARGS(&dispatch)), S_OK);
    const std::vector<std::wstring>& methods = GetParam().methods;
    // Dispatch ids are 1-based positions in methods: methods[0] must map to 1, methods[1] to 2,
    // and so on.
    for (DISPID expected = 1; expected <= static_cast<DISPID>(methods.size()); ++expected) {
        // The cast is needed only because GetIDsOfNames takes an array of non-const name pointers.
        LPOLESTR name = const_cast<LPOLESTR>(methods[expected - 1].c_str());
        DISPID id = 0;
        ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK)
            << testing::PrintToString(methods[expected - 1]);
        EXPECT_EQ(id, expected) << testing::PrintToString(methods[expected - 1]);
    }
    // An empty unknownName skips the check for DISP_E_UNKNOWNNAME.
    if (!GetParam().unknownName.empty()) {
        LPOLESTR unknown = const_cast<LPOLESTR>(GetParam().unknownName.c_str());
        DISPID id = 0;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    }
}

TEST_P(ServerDispatch, GetVerAnswersByNameThroughIDispatch) {
    EXPECT_EQ(GetVerByName(Server()), GetParam().version);
}

} // namespace com_test
