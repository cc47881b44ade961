#include "ui/Dialog.h"
#include "ui/MessagePump.h"

#include "UiTestIds.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr UINT kAskBaseDialog = WM_APP + 1;
constexpr UINT kAskOverriddenDialog = WM_APP + 2;
constexpr UINT kAskNobody = WM_APP + 3;

class BaseDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    BaseDialog() : CDialog(IDD_TEST_DIALOG) {}

private:
    LRESULT OnAskBase(WPARAM, LPARAM) { return 1; }
    LRESULT OnAskOverridden(WPARAM, LPARAM) { return 2; }
};

// clang-format off
BEGIN_MESSAGE_MAP(BaseDialog, CDialog)
    on::Message(kAskBaseDialog, &BaseDialog::OnAskBase),
    on::Message(kAskOverriddenDialog, &BaseDialog::OnAskOverridden),
END_MESSAGE_MAP()
// clang-format on

class DerivedDialog : public BaseDialog {
    DECLARE_MESSAGE_MAP()

    LRESULT OnAskOverridden(WPARAM, LPARAM) { return 3; }
};

// clang-format off
BEGIN_MESSAGE_MAP(DerivedDialog, BaseDialog)
    on::Message(kAskOverriddenDialog, &DerivedDialog::OnAskOverridden),
END_MESSAGE_MAP()
// clang-format on

// Posts key presses to its edit box as it opens, and swallows F1 before the dialog manager
// sees it.
class KeyDialog : public CDialog {
public:
    KeyDialog(HWND owner, std::vector<WPARAM> keys)
        : CDialog(IDD_TEST_DIALOG), owner_(owner), keys_(std::move(keys)) {}

    bool sawF1 = false;
    bool ownerEnabledWhileOpen = true;

    bool PreTranslateMessage(MSG& msg) override {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
            sawF1 = true;
            return true;
        }
        return false;
    }

protected:
    BOOL OnInitDialog() override {
        ownerEnabledWhileOpen = IsWindowEnabled(owner_);
        HWND edit = GetDlgItem(GetSafeHwnd(), IDC_TEST_EDIT);
        for (WPARAM key : keys_) {
            PostMessageW(edit, WM_KEYDOWN, key, 0);
        }
        return TRUE;
    }

private:
    HWND owner_;
    std::vector<WPARAM> keys_;
};

class OpenedDialog : public CDialog {
public:
    OpenedDialog() : CDialog(IDD_TEST_DIALOG) {}
    std::promise<HWND> opened;

protected:
    BOOL OnInitDialog() override {
        opened.set_value(GetSafeHwnd());
        return TRUE;
    }
};

// Notes, once it is open, the window its owner's top-level window is and whether that is enabled,
// and which dialog the thread's innermost modal one is; then, when given an inner dialog, runs it
// modally over itself, and ends.
class NestingDialog : public CDialog {
public:
    NestingDialog(HWND topLevel, NestingDialog* inner)
        : CDialog(IDD_TEST_DIALOG), topLevel_(topLevel), inner_(inner) {}

    bool topLevelEnabledWhileOpen = true;
    HWND innermostWhileOpen = nullptr;
    HWND innermostAfterInner = nullptr;

protected:
    BOOL OnInitDialog() override {
        PostMessageW(GetSafeHwnd(), WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    void OnOK() override {
        topLevelEnabledWhileOpen = IsWindowEnabled(topLevel_) != FALSE;
        innermostWhileOpen = GetInnermostModal();
        if (inner_) {
            inner_->DoModal(GetSafeHwnd());
            innermostAfterInner = GetInnermostModal();
        }
        EndDialog(IDOK);
    }

private:
    HWND topLevel_;
    NestingDialog* inner_;
};

class QuitDuringDialog : public CDialog {
public:
    QuitDuringDialog() : CDialog(IDD_TEST_DIALOG) {}

protected:
    BOOL OnInitDialog() override {
        PostQuitMessage(7);
        return TRUE;
    }
};

void PumpPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!PreTranslateThreadMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner_ = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_TRUE(owner_);
    }
    void TearDown() override { DestroyWindow(owner_); }

    HWND owner_ = nullptr;
};

TEST_F(DialogTest, HandlersChainToTheBaseClassAndTheRestGoesToTheDialogManager) {
    DerivedDialog dialog;
    ASSERT_TRUE(dialog.Create(owner_));
    HWND window = dialog.GetSafeHwnd();
    EXPECT_EQ(SendMessageW(window, kAskBaseDialog, 0, 0), 1);
    EXPECT_EQ(SendMessageW(window, kAskOverriddenDialog, 0, 0), 3);
    EXPECT_EQ(SendMessageW(window, kAskNobody, 0, 0), 0);
    // The dialog manager still does its part: the controls of the template are there.
    EXPECT_TRUE(GetDlgItem(window, IDC_TEST_EDIT));
}

TEST_F(DialogTest, TheHandleMapBindsTheWindowForItsLifetime) {
    auto dialog = std::make_unique<BaseDialog>();
    ASSERT_TRUE(dialog->Create(owner_));
    HWND window = dialog->GetSafeHwnd();
    EXPECT_EQ(CWnd::FromHandle(window), dialog.get());
    EXPECT_FALSE(dialog->Create(owner_)) << "one object, one window";

    dialog->DestroyWindow();
    EXPECT_EQ(CWnd::FromHandle(window), nullptr);
    EXPECT_EQ(dialog->GetSafeHwnd(), nullptr);

    ASSERT_TRUE(dialog->Create(owner_));
    window = dialog->GetSafeHwnd();
    dialog.reset();
    EXPECT_FALSE(IsWindow(window)) << "the object takes its window with it";
    EXPECT_EQ(CWnd::FromHandle(window), nullptr);
}

TEST_F(DialogTest, ModalLoopPreTranslatesThenLetsTheDialogManagerEndTheDialog) {
    struct Case {
        std::vector<WPARAM> keys;
        INT_PTR result;
    };
    const Case cases[] = {
        {{VK_F1, VK_ESCAPE}, IDCANCEL},
        {{VK_F1, VK_RETURN}, IDOK},
    };
    for (const Case& c : cases) {
        KeyDialog dialog(owner_, c.keys);
        EXPECT_EQ(dialog.DoModal(owner_), c.result);
        EXPECT_TRUE(dialog.sawF1);
        EXPECT_FALSE(dialog.ownerEnabledWhileOpen);
        EXPECT_TRUE(IsWindowEnabled(owner_));
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    }
}

TEST_F(DialogTest, ModalLoopEndsWhenAnotherThreadEndsTheDialog) {
    OpenedDialog dialog;
    std::future<HWND> opened = dialog.opened.get_future();
    std::thread other([&opened] { SendMessageW(opened.get(), WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(dialog.DoModal(owner_), IDOK);
    other.join();
}

TEST_F(DialogTest, QuitMessageEndsTheModalLoopAndIsKeptForTheOuterLoop) {
    QuitDuringDialog dialog;
    EXPECT_EQ(dialog.DoModal(owner_), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// A page (a child window) as owner stands for its top-level window: the whole window is held
// while the dialog runs, not the page alone; and the innermost modal dialog is always the one the
// user works in.
TEST_F(DialogTest, AModalDialogHoldsItsOwnersWholeWindowAndIsTheInnermostOne) {
    HWND page = CreateWindowExW(0, L"STATIC", L"page", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, owner_,
                                nullptr, nullptr, nullptr);
    ASSERT_TRUE(page);
    NestingDialog inner(owner_, nullptr);
    NestingDialog outer(owner_, &inner);
    EXPECT_EQ(CDialog::GetInnermostModal(), nullptr);
    EXPECT_EQ(outer.DoModal(page), IDOK);
    EXPECT_FALSE(outer.topLevelEnabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(owner_)) << "enabled again afterwards";
    EXPECT_TRUE(IsWindowEnabled(page));
    EXPECT_NE(outer.innermostWhileOpen, nullptr);
    EXPECT_NE(inner.innermostWhileOpen, nullptr);
    EXPECT_NE(inner.innermostWhileOpen, outer.innermostWhileOpen);
    EXPECT_EQ(outer.innermostAfterInner, outer.innermostWhileOpen);
    EXPECT_EQ(CDialog::GetInnermostModal(), nullptr);
    DestroyWindow(page);
}

TEST_F(DialogTest, DialogThatCannotBeCreatedLeavesItsOwnerEnabled) {
    constexpr UINT kNoSuchTemplate = 9999;
    CDialog dialog(kNoSuchTemplate);
    EXPECT_EQ(dialog.DoModal(owner_), -1);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_FALSE(dialog.Create(owner_));
}

TEST_F(DialogTest, ModelessDialogHidesOnEscapeAndStaysBound) {
    BaseDialog dialog;
    ASSERT_TRUE(dialog.Create(owner_));
    HWND window = dialog.GetSafeHwnd();
    ShowWindow(window, SW_SHOW);
    PostMessageW(GetDlgItem(window, IDC_TEST_EDIT), WM_KEYDOWN, VK_ESCAPE, 0);
    PumpPendingMessages();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(CWnd::FromHandle(window), &dialog);
}

// A window and the progress window it owns, both shown, the progress window the active one: the
// user follows an operation of the window.
class OperationWindowsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(window_.Create(nullptr));
        editor_ = window_.GetSafeHwnd();
        ShowWindow(editor_, SW_SHOW);
        ASSERT_TRUE(progress_.Create(editor_));
        report_ = progress_.GetSafeHwnd();
        ShowWindow(report_, SW_SHOW);
        ASSERT_EQ(GetActiveWindow(), report_);
    }

    BaseDialog window_;
    BaseDialog progress_;
    HWND editor_ = nullptr;
    HWND report_ = nullptr;
};

// A question that the operation asks for its window: when it ends, the user is back where he
// was, not in the window the question held, which would come over the progress window. Asked
// from the window itself, it goes back there.
TEST_F(OperationWindowsTest, AModalDialogGivesTheUserBackTheWindowHeWorkedIn) {
    for (HWND userWindow : {report_, editor_}) {
        SetActiveWindow(userWindow);
        ASSERT_EQ(GetActiveWindow(), userWindow);
        NestingDialog question(editor_, nullptr);
        EXPECT_EQ(question.DoModal(editor_), IDOK);
        EXPECT_EQ(GetActiveWindow(), userWindow);
        EXPECT_TRUE(IsWindowEnabled(editor_));
    }
}

} // namespace
