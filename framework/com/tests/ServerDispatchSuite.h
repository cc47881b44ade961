// Test suite shared by every COM server: what an automation client sees through IDispatch, the
// dispatch ids of the methods by name and GetVer called by name. A server's test file
// instantiates it with the server's dispatch names:
//
//     INSTANTIATE_TEST_SUITE_P(Quorvi, ServerDispatch,
//                              ::testing::Values(DispatchIdentity{...}));
//
// inside namespace com_test, and its test executable links tavik_com_dispatch_suite. The server
// is created by its ProgID as the program creates it, so it must be registered in the prefix.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <wrl/client.h>

#include <ostream>
#include <string>
#include <vector>

namespace com_test {

struct DispatchIdentity {
    std::wstring progId;
    // The methods in the order of their dispatch ids, from 1.
    std::vector<std::wstring> methods;
    // What GetVer with the option 0 answers.
    std::wstring version;
    // A name the server must not know; empty when the test of an unknown name is not wanted.
    std::wstring unknownName;
};

// Lets gtest name a failing instantiation by its ProgID.
void PrintTo(const DispatchIdentity& server, std::ostream* out);

class ServerDispatch : public ::testing::TestWithParam<DispatchIdentity> {
protected:
    void SetUp() override;
    void TearDown() override;

    IUnknown* Server() const { return server_.Get(); }

private:
    Microsoft::WRL::ComPtr<IUnknown> server_;
};

} // namespace com_test
