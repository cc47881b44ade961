/*
 * Checks RunMessageLoop's key handling and exit. A control's PreTranslateMessage can claim a key
 * before the top-level window's accelerator table is consulted, and a dialog translates its
 * accelerators ahead of the dialog manager's own keys. The loop returns the PostQuitMessage code
 * only after earlier posted messages are handled. Each test attaches the fixture's table with
 * SetAccelerators and reads the commands the window or dialog recorded.
 */
#include "ui/Dialog.h"
#include "ui/MessagePump.h"

#include "TestFrame.h"
#include "UiTestIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both ids lie in the command range the two recording classes map, so each accelerator command is
// recorded.
constexpr UINT kRefreshId = 200;
constexpr UINT kSaveId = 201;

// A main window with an edit box, and a dialog, that note the commands they get.
class CommandsWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    std::vector<UINT> commands;

private:
    // Appends in arrival order, so the tests can compare both which commands came and their
    // sequence.
    void OnCommandId(UINT id) { commands.push_back(id); }
};

// clang-format off
BEGIN_MESSAGE_MAP(CommandsWnd, CWnd)
    on::CommandRange(kRefreshId, kSaveId, &CommandsWnd::OnCommandId),
END_MESSAGE_MAP()
// clang-format on

class CommandsDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    CommandsDialog() : CDialog(IDD_TEST_DIALOG) {}
    std::vector<UINT> commands;

private:
    void OnCommandId(UINT id) { commands.push_back(id); }
};

// clang-format off
BEGIN_MESSAGE_MAP(CommandsDialog, CDialog)
    on::CommandRange(kRefreshId, kSaveId, &CommandsDialog::OnCommandId),
END_MESSAGE_MAP()
// clang-format on

// An edit box that keeps F6 for itself before any accelerator sees it.
class KeepsF6Edit : public CWnd {
public:
    // Returning true for an F6 key-down stops that message before any accelerator translation, so
    // F6 never turns into kSaveId.
    bool PreTranslateMessage(MSG& msg) override {
        return msg.message == WM_KEYDOWN && msg.wParam == VK_F6;
    }
};

class MessagePumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterWindowClass(kTestWindowClass));
        // F5 maps to kRefreshId (200) and F6 to kSaveId (201), both as virtual keys.
        ACCEL keys[] = {{FVIRTKEY, VK_F5, kRefreshId}, {FVIRTKEY, VK_F6, kSaveId}};
        accelerators_ = CreateAcceleratorTableW(keys, 2);
        ASSERT_TRUE(accelerators_);
    }
    void TearDown() override { DestroyAcceleratorTable(accelerators_); }

    // Posts the keys to window and pumps until the loop is idle.
    static void PressKeys(HWND window, std::initializer_list<WPARAM> keys) {
        for (WPARAM key : keys) {
            // An lParam of 1 is a repeat count of one.
            PostMessageW(window, WM_KEYDOWN, key, 1);
        }
        // WM_QUIT is retrieved only after the messages already posted, so RunMessageLoop returns
        // once every key has been handled.
        PostQuitMessage(0);
        RunMessageLoop();
    }

    HACCEL accelerators_ = nullptr;
};

TEST_F(MessagePumpTest, AcceleratorsOfTheTopLevelWindowComeAfterThePreTranslationWalk) {
    CommandsWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, kTestWindowClass, L"", WS_POPUP | WS_VISIBLE, {0, 0, 200, 100}, nullptr));
    KeepsF6Edit edit;
    ASSERT_TRUE(edit.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, {0, 0, 100, 20},
                              frame.GetSafeHwnd(), 1));
    // Without a table neither key becomes a command, even though the edit box does not claim F5.
    PressKeys(edit.GetSafeHwnd(), {VK_F5, VK_F6});
    EXPECT_TRUE(frame.commands.empty()) << "no table yet";

    frame.SetAccelerators(accelerators_);
    PressKeys(edit.GetSafeHwnd(), {VK_F5, VK_F6, VK_F5});
    // F5 is pressed twice and becomes kRefreshId both times. F6 is claimed by the edit box in
    // between.
    EXPECT_EQ(frame.commands, (std::vector<UINT>{kRefreshId, kRefreshId}))
        << "F6 stays with the edit box";
}

TEST_F(MessagePumpTest, DialogTakesItsAcceleratorsBeforeTheDialogManagerKeys) {
    CommandsDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.SetAccelerators(accelerators_);
    HWND window = dialog.GetSafeHwnd();
    ShowWindow(window, SW_SHOW);
    // F6 must come out as kSaveId before the dialog manager sees the key, while Escape is not in
    // the table and still reaches the dialog manager.
    PressKeys(GetDlgItem(window, IDC_TEST_EDIT), {VK_F6, VK_ESCAPE});
    EXPECT_EQ(dialog.commands, (std::vector<UINT>{kSaveId}));
    EXPECT_FALSE(IsWindowVisible(window)) << "Escape still ends the dialog";
}

TEST_F(MessagePumpTest, LoopReturnsTheQuitCodeAfterWhatCameBefore) {
    CommandsWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, kTestWindowClass, L"", WS_POPUP, {0, 0, 10, 10}, nullptr));
    // A menu-style command: the id is in the low word, the code is 0 and there is no control. It
    // is posted before the quit, so it must be dispatched before the loop returns 5.
    PostMessageW(frame.GetSafeHwnd(), WM_COMMAND, kSaveId, 0);
    PostQuitMessage(5);
    EXPECT_EQ(RunMessageLoop(), 5);
    EXPECT_EQ(frame.commands, (std::vector<UINT>{kSaveId}));
}

} // namespace
