// The contact picker in this process, driven by messages: what Add does when it has no contact
// to add.
#include "DlgSelContact.h"

#include "EnglishTexts.h"
#include "SmsIds.h"
#include "Storages.h"
#include "WindowUtil.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kSelectContactFirst[] = L"Please select a contact above first";

RecValue Contact(const std::wstring& name, const std::wstring& number) {
    RecValue record;
    record.SetValue(1, name);
    record.SetValue(2, number);
    return record;
}

class ContactPickerTest : public testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        SelectEnglishTexts(texts_);
    }

    CTavikApp app_;
    CPelvarostClient texts_;
};

// With no storage listed (a phone type whose phone book the program does not know) and with a
// storage listed but no row selected, Add says what to do first and the recipients text stays.
TEST_F(ContactPickerTest, AddWithoutAContactSaysSelectOneFirst) {
    struct Case {
        const char* name;
        // The phone type the program took the phone for; one it does not know leaves the
        // storages as they were (none listed in a new application object).
        int listSupport;
        size_t storages;
    };
    const Case cases[] = {
        {"no storage listed", -1, 0},
        {"no row selected", 0, 3},
    };
    app_.GetRecordList(kStoragePbMe).push_back(Contact(L"Ann", L"111"));
    for (const Case& test : cases) {
        app_.SetListSupport(test.listSupport);
        DlgSelContact picker(app_, texts_);
        ASSERT_TRUE(picker.Create(nullptr)) << test.name;
        HWND window = picker.GetSafeHwnd();
        EXPECT_EQ(SendMessageW(GetDlgItem(window, IDC_PICKER_STORAGES), LB_GETCOUNT, 0, 0),
                  static_cast<LRESULT>(test.storages))
            << test.name;
        HWND recipients = GetDlgItem(window, IDC_PICKER_RECIPIENTS);
        SetWindowTextW(recipients, L"222 [Bob]");
        CMessageBoxRecorder boxes;
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_PICKER_ADD, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_PICKER_ADD)));
        EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{kSelectContactFirst}) << test.name;
        EXPECT_EQ(GetWindowTextString(recipients), L"222 [Bob]") << test.name;
        picker.DestroyWindow();
    }
}

} // namespace
