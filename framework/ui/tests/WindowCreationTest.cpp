/*
 * Checks how CWnd objects are bound to the windows they create or subclass, and checks the
 * run-time class registry. RecordingWnd logs each message through its WindowProc override and
 * notes whether it was already bound at WM_NCCREATE. It can also refuse WM_CREATE and report
 * PostNcDestroy. SelfOwnedWnd deletes itself when its window goes. The last test creates cells by
 * class name through CRuntimeClass::FromName and CreateObjectAs.
 */
#include "ui/Dialog.h"
#include "ui/Wnd.h"

#include "TestFrame.h"
#include "UiTestIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr RECT kWindowRect{10, 10, 210, 110};

// The messages a window got, in order.
class MessageLog {
public:
    void Add(UINT message) { messages_.push_back(message); }
    // The index of the first arrival, or -1.
    int FirstOf(UINT message) const {
        auto found = std::find(messages_.begin(), messages_.end(), message);
        return found == messages_.end() ? -1 : static_cast<int>(found - messages_.begin());
    }
    // True when each message came, and first came after the one before it.
    bool CameInOrder(std::initializer_list<UINT> messages) const {
        // Starting at -1 also rejects a message that never came, since its FirstOf of -1 is not
        // above -1. First arrivals at 0, 2 and 5 pass, and 2, 0 fail.
        int previous = -1;
        for (UINT message : messages) {
            const int first = FirstOf(message);
            if (first <= previous) {
                return false;
            }
            previous = first;
        }
        return true;
    }

private:
    std::vector<UINT> messages_;
};

class RecordingWnd : public CWnd {
public:
    MessageLog log;
    bool boundAtFirstMessage = false;
    bool refuseCreation = false;
    bool* postNcDestroyed = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Checked only at the first WM_NCCREATE. By then FromHandle must already map the handle to
        // this object, or CreateEx bound it too late.
        if (log.FirstOf(message) < 0 && message == WM_NCCREATE) {
            boundAtFirstMessage = FromHandle(GetSafeHwnd()) == this;
        }
        log.Add(message);
        // Returning -1 from WM_CREATE makes window creation fail and the window be destroyed.
        if (message == WM_CREATE && refuseCreation) {
            return -1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override {
        // Optional, so the other tests need not provide a flag.
        if (postNcDestroyed) {
            *postNcDestroyed = true;
        }
    }
};

class RecordingDialog : public CDialog {
public:
    RecordingDialog() : CDialog(IDD_TEST_DIALOG) {}
    MessageLog log;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        log.Add(message);
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// Must be allocated with new. PostNcDestroy deletes it, and the destructor records that through
// the caller's flag.
class SelfOwnedWnd : public CWnd {
public:
    explicit SelfOwnedWnd(bool& deleted) : deleted_(deleted) {}
    ~SelfOwnedWnd() override { deleted_ = true; }

protected:
    void PostNcDestroy() override { delete this; }

private:
    bool& deleted_;
};

class WindowCreationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RegisterWindowClass(kTestWindowClass)); }
};

TEST_F(WindowCreationTest, OwnWindowIsBoundBeforeItsFirstMessage) {
    RecordingWnd window;
    ASSERT_TRUE(window.CreateEx(0, kTestWindowClass, L"frame", WS_POPUP | WS_CAPTION, kWindowRect,
                                nullptr));
    EXPECT_EQ(CWnd::FromHandle(window.GetSafeHwnd()), &window);
    EXPECT_TRUE(window.boundAtFirstMessage);
    EXPECT_TRUE(window.log.CameInOrder({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}));

    wchar_t title[16] = L"";
    GetWindowTextW(window.GetSafeHwnd(), title, 16);
    EXPECT_STREQ(title, L"frame") << "the default procedure still does its part";
    // The object is already bound, so a second window is refused.
    EXPECT_FALSE(window.CreateEx(0, kTestWindowClass, L"", WS_POPUP, kWindowRect, nullptr))
        << "one object, one window";
}

TEST_F(WindowCreationTest, ControlOfTheSystemIsBoundAndKeepsItsBehaviour) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, kTestWindowClass, L"", WS_POPUP, kWindowRect, nullptr));
    RecordingWnd button;
    // A system BUTTON class: the logged WM_CREATE shows the object receives its messages, and the
    // check round-trip shows the button's own procedure still runs.
    ASSERT_TRUE(button.CreateEx(0, L"BUTTON", L"Check", WS_CHILD | BS_AUTOCHECKBOX, {0, 0, 80, 20},
                                parent.GetSafeHwnd(), 42));
    EXPECT_GE(button.log.FirstOf(WM_CREATE), 0);
    EXPECT_EQ(GetDlgCtrlID(button.GetSafeHwnd()), 42);
    SendMessageW(button.GetSafeHwnd(), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(button.GetSafeHwnd(), BM_GETCHECK, 0, 0), BST_CHECKED);

    RecordingWnd child; // bound later to an existing window
    // Control 42 is already bound to button, so binding a second object to it fails.
    EXPECT_FALSE(child.SubclassDlgItem(42, parent.GetSafeHwnd())) << "a window has one object";
}

TEST_F(WindowCreationTest, RefusedCreationLeavesTheObjectUnbound) {
    RecordingWnd window;
    window.refuseCreation = true;
    bool postNcDestroyed = false;
    window.postNcDestroyed = &postNcDestroyed;
    // Creation fails, the handle is reset to null and PostNcDestroy still runs.
    EXPECT_FALSE(window.CreateEx(0, kTestWindowClass, L"", WS_POPUP, kWindowRect, nullptr));
    EXPECT_EQ(window.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(postNcDestroyed);

    RecordingWnd unknownClass;
    EXPECT_FALSE(
        unknownClass.CreateEx(0, L"NoSuchWindowClass", L"", WS_POPUP, kWindowRect, nullptr));
    EXPECT_EQ(unknownClass.GetSafeHwnd(), nullptr);
}

TEST_F(WindowCreationTest, ObjectThatOwnsItselfGoesWithItsWindow) {
    bool deleted = false;
    // Not deleted by the test: DestroyWindow must lead to PostNcDestroy deleting it. Afterwards
    // the old handle maps to no object.
    auto* window = new SelfOwnedWnd(deleted);
    ASSERT_TRUE(window->CreateEx(0, kTestWindowClass, L"", WS_POPUP, kWindowRect, nullptr));
    HWND handle = window->GetSafeHwnd();
    DestroyWindow(handle);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
}

TEST_F(WindowCreationTest, DialogSeesItsNonClientMessagesBeforeInitDialog) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    // WM_NCCREATE and WM_NCCALCSIZE must reach the dialog's WindowProc before WM_INITDIALOG, so it
    // is bound before the dialog procedure's first message.
    EXPECT_TRUE(dialog.log.CameInOrder({WM_NCCREATE, WM_NCCALCSIZE, WM_INITDIALOG}));
    EXPECT_TRUE(GetDlgItem(dialog.GetSafeHwnd(), IDC_TEST_EDIT));
}

// Run-time classes: an abstract base, two creatable cells and one that needs an argument.
class TestCellBase : public CObject {
    DECLARE_RUNTIME_CLASS(TestCellBase)

public:
    virtual std::wstring Kind() const = 0;
};
class TestTextCell : public TestCellBase {
    DECLARE_RUNTIME_CLASS(TestTextCell)

public:
    std::wstring Kind() const override { return L"text"; }
};
class TestCheckCell : public TestTextCell {
    DECLARE_RUNTIME_CLASS(TestCheckCell)

public:
    std::wstring Kind() const override { return L"check"; }
};
class TestSizedCell : public TestTextCell {
    DECLARE_RUNTIME_CLASS(TestSizedCell)

public:
    explicit TestSizedCell(int) {}
};

// Each class is registered with its parent, which lets IsKindOf walk up from TestCheckCell through
// TestTextCell and TestCellBase to CObject.
IMPLEMENT_RUNTIME_CLASS(TestCellBase, CObject)
IMPLEMENT_RUNTIME_CLASS(TestTextCell, TestCellBase)
IMPLEMENT_RUNTIME_CLASS(TestCheckCell, TestTextCell)
IMPLEMENT_RUNTIME_CLASS(TestSizedCell, TestTextCell)

TEST(RuntimeClassTest, ClassesAreCreatedByNameAndKnowTheirAncestors) {
    struct Case {
        const wchar_t* name;
        const wchar_t* kind; // null: not created as a cell
    };
    const Case cases[] = {
        {L"TestTextCell", L"text"},  {L"TestCheckCell", L"check"},
        {L"TestCellBase", nullptr},  // abstract
        {L"TestSizedCell", nullptr}, // needs an argument
        {L"CWnd", nullptr},          // creatable, but no cell
        {L"NoSuchCell", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No cell results for an abstract class, for one without a default constructor, for a
        // class not derived from TestCellBase, and for an unknown name.
        std::unique_ptr<TestCellBase> cell =
            CreateObjectAs<TestCellBase>(CRuntimeClass::FromName(c.name));
        if (!c.kind) {
            EXPECT_EQ(cell, nullptr);
            continue;
        }
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Kind(), c.kind);
        EXPECT_STREQ(cell->GetRuntimeClass()->className, c.name);
        EXPECT_TRUE(cell->IsKindOf(TestCellBase::ThisClass()));
        EXPECT_TRUE(cell->IsKindOf(CObject::ThisClass()));
    }
    // IsDerivedFrom only looks upward: TestTextCell is not derived from its own subclass.
    EXPECT_FALSE(TestTextCell::ThisClass()->IsDerivedFrom(TestCheckCell::ThisClass()));
    // CWnd is creatable by name when asked for as itself, so the earlier null came only from the
    // cell type check.
    EXPECT_NE(CreateObjectAs<CWnd>(CRuntimeClass::FromName(L"CWnd")), nullptr);
}

} // namespace
