// The Outlook of one test: the stand-in's store file in the test's scratch folder, named to the
// stand-in through this process's environment, and so also to the programs the test starts.
//
//     CTestOutlook outlook;
//     standin::COutlookStore store;
//     store.AddStore(L"Personal Folders", L"S1").AddFolder(L"Contacts", L"F1", 2)...;
//     outlook.Write(store);
//     ... synchronise ...
//     EXPECT_EQ(outlook.Read().Dump(), expected);
#pragma once

#include "OutlookStore.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

class CTestOutlook {
public:
    CTestOutlook() : path_(folder_.File(L"outlook-store.xml")) {
        SetEnvironmentVariableW(standin::kStoreFileVariable, path_.c_str());
    }
    ~CTestOutlook() { SetEnvironmentVariableW(standin::kStoreFileVariable, nullptr); }
    CTestOutlook(const CTestOutlook&) = delete;
    CTestOutlook& operator=(const CTestOutlook&) = delete;

    // The store becomes the stand-in's (its new folders and items get their entry ids).
    void Write(standin::COutlookStore& store) const { ASSERT_TRUE(store.Save(path_)); }
    // The stand-in's store as it is now.
    standin::COutlookStore Read() const {
        standin::COutlookStore store;
        std::wstring error;
        EXPECT_TRUE(store.Load(path_, error)) << testing::PrintToString(error);
        return store;
    }
    const std::wstring& Path() const { return path_; }

private:
    ScratchFolder folder_;
    std::wstring path_;
};
