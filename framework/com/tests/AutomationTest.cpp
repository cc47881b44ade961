/*
 * Tests the Bstr, Variant and SafeArray wrappers of Automation.h, and the comdef.h helpers for
 * _bstr_t conversion and _com_error raising.
 */
#include "com/Automation.h"

#include <comdef.h>
#include <gtest/gtest.h>

namespace {

TEST(Bstr, OwnsItsTextAndHandsItOver) {
    com::Bstr text(L"Zentabrel");
    EXPECT_EQ(text.View(), L"Zentabrel");
    // SysStringLen counts characters, not bytes: 9 for "Zentabrel".
    EXPECT_EQ(SysStringLen(text.Get()), 9u);
    BSTR handed = text.Detach();
    // After Detach, the wrapper holds null and views it as empty. Freeing the handed string is the
    // caller's job.
    EXPECT_EQ(text.Get(), nullptr);
    EXPECT_EQ(text.View(), L"");
    SysFreeString(handed);
}

TEST(Bstr, EmptyTextIsARealString) {
    com::Bstr empty{std::wstring_view()};
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(empty.Get()[0], L'\0');
}

TEST(Bstr, ReceiveFreesTheOldTextForAnOutParameter) {
    com::Bstr text(L"old");
    *text.Receive() = SysAllocString(L"new");
    EXPECT_EQ(text.View(), L"new");
}

TEST(Bstr, TextWithNulsKeepsItsLength) {
    // A BSTR carries its own length, so the embedded nul leaves a size of 3, not 1.
    com::Bstr text(std::wstring_view(L"a\0b", 3));
    EXPECT_EQ(text.View().size(), 3u);
    // A null BSTR views as an empty string.
    EXPECT_EQ(com::ViewOf(nullptr), L"");
}

TEST(Variant, ClearsWhatItHolds) {
    com::Variant value;
    V_VT(value.Pointer()) = VT_BSTR;
    V_BSTR(value.Pointer()) = SysAllocString(L"held");
    VARIANT out;
    // DetachTo moves the BSTR into out and leaves value as VT_EMPTY, so only out needs clearing.
    value.DetachTo(&out);
    EXPECT_EQ(V_VT(&value.Get()), VT_EMPTY);
    EXPECT_EQ(std::wstring(V_BSTR(&out)), L"held");
    VariantClear(&out);
}

TEST(SafeArray, GivesAccessToItsBytes) {
    com::SafeArray array(SafeArrayCreateVector(VT_UI1, 0, 4));
    ASSERT_NE(array.Get(), nullptr);
    {
        com::SafeArrayData<unsigned char> data(array.Get());
        ASSERT_NE(data.Data(), nullptr);
        data.Data()[3] = 0x5E;
        // While the data is accessed the array is locked and cannot be destroyed.
        EXPECT_EQ(SafeArrayDestroy(array.Get()), DISP_E_ARRAYISLOCKED);
    }
    // A byte written through the first accessor is still there after that accessor's lock ended.
    com::SafeArrayData<unsigned char> again(array.Get());
    EXPECT_EQ(again.Data()[3], 0x5E);
}

TEST(ComErrorSupport, BstrTConvertsNarrowText) {
    // The narrow text goes through the ANSI code page, so this expectation holds where that page
    // maps 0xE9 to é.
    _bstr_t text("caf\xe9");
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(text)), L"caf\u00e9");
    _bstr_t wide(L"phone");
    EXPECT_STREQ(static_cast<const char*>(wide), "phone");
}

TEST(ComErrorSupport, IssuedErrorsRaiseComError) {
    try {
        _com_issue_errorex(E_ACCESSDENIED, nullptr, IID_NULL);
        FAIL() << "no _com_error";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), E_ACCESSDENIED);
    }
    // CheckError throws for a failed HRESULT such as E_FAIL.
    EXPECT_THROW(_com_util::CheckError(E_FAIL), _com_error);
}

} // namespace
