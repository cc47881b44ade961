// The driver acting as the user acts: clicks, keys and typing, lists, menus, message boxes and
// file dialogs, and what it refuses where the user could not act.
#include "DriverTargetFixture.h"

#include <string>
#include <thread>
#include <vector>

namespace {

TEST_F(UiDriverTest, TypesClicksAndAnswersTheMessageBox) {
    HWND edit = Control(window_, kTargetEdit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(ClassOf(edit), L"Edit");
    EXPECT_TRUE(TypeText(edit, L"Hello Wine"));
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"Hello Wine"; }, kDeadlineMs)) << Text(edit);
    EXPECT_TRUE(IsShown(edit));
    EXPECT_TRUE(IsEnabled(edit));

    EXPECT_TRUE(Click(Control(window_, kTargetShowButton)));
    HWND box = WaitForMessageBox(target_.Id(), kDeadlineMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), L"Hello Wine");
    EXPECT_EQ(Text(box), L"Target");
    EXPECT_TRUE(AnswerMessageBox(box, L"Hello Wine", IDCANCEL));
    EXPECT_TRUE(WaitUntil([&] { return FindMessageBox(target_.Id()) == nullptr; }, kDeadlineMs));

    // A check box's click ticks it, and the next one clears it, as under the mouse.
    HWND check = Control(window_, kTargetCheckBox);
    for (const LRESULT state : {BST_CHECKED, BST_UNCHECKED}) {
        EXPECT_TRUE(Click(check));
        EXPECT_TRUE(WaitUntil([&] { return CheckState(check) == state; }, kDeadlineMs)) << state;
    }
}

// The driver cannot do what the user cannot: each such step fails the test, naming what stood in
// the way, and does nothing.
TEST_F(UiDriverTest, ClickingWhatTheUserCannotClickFailsTheTest) {
    HWND edit = Control(window_, kTargetEdit);
    const RefusedStep cases[] = {
        {"disabled", [&] { return Click(Control(window_, kTargetDisabledButton)); },
         "\"Greyed\" (id 106) in \"Driver target\": it is disabled"},
        {"hidden", [&] { return Click(Control(window_, kTargetHiddenButton)); },
         "\"Hidden\" (id 107) in \"Driver target\": it is hidden"},
        {"missing", [&] { return Click(Control(window_, 999)); }, "it is not there"},
        {"disabled tool-bar button",
         [&] { return ClickToolBarButton(Descendant(window_, kTargetToolBar), kTargetToolDisabled); },
         "the button is disabled"},
        {"missing tab", [&] { return ClickTab(Control(window_, kTargetTabs), 5); },
         "there is no such tab"},
        {"key in a hidden window",
         [&] { return PressKeyIn(Control(window_, kTargetHiddenButton), VK_SPACE); },
         "pressing a key in Button \"Hidden\" (id 107) in \"Driver target\": it is hidden"},
        {"click at a point of a disabled window",
         [&] {
             return ClickWithMouseAt(Control(window_, kTargetDisabledButton), {5, 5});
         },
         "clicking with the mouse Button \"Greyed\" (id 106) in \"Driver target\": it is "
         "disabled"},
        {"button under a label over it",
         [&] { return Click(Control(window_, kTargetUnderLabelButton)); },
         "clicking Button \"Under\" (id 113) in \"Driver target\": no point of it is in sight, "
         "it is covered by Static \"Label over\""},
        {"button cut off by its panel",
         [&] { return Click(Descendant(window_, kTargetCutOffButton)); },
         "\"Cut off\" (id 116) in \"Driver target\": no point of it is in sight, it is cut off "
         "by the edge of Static"},
        {"characters into a box without the keyboard",
         [&] { return TypeCharacters(Control(window_, kTargetShortEdit), L"typed"); },
         "typing characters into Edit (id 110) in \"Driver target\": "},
        {"right click on a hidden window",
         [&] { return RightClick(Control(window_, kTargetHiddenButton)); },
         "right-clicking Button \"Hidden\" (id 107) in \"Driver target\": it is hidden"},
        {"characters into a read-only edit",
         [&] { return TypeCharacters(Control(window_, kTargetReadOnlyEdit), L"typed"); },
         "(id 108) in \"Driver target\": it is read-only"},
        {"characters into a read-only rich edit",
         [&] { return TypeCharacters(Control(window_, kTargetReadOnlyRichEdit), L"typed"); },
         "(id 109) in \"Driver target\": it is read-only"},
        // A check that a control is hidden or greyed fails where there is no such control.
        {"hidden, a missing control", [&] { return IsHidden(Control(window_, 999)); },
         "looking whether it is hidden: a window that is not there: it is not there"},
        {"greyed, a missing control", [&] { return IsDisabled(Control(window_, 999)); },
         "looking whether it is greyed: a window that is not there: it is not there"},
        {"greyed, a missing tool-bar button",
         [&] { return IsToolBarButtonDisabled(Descendant(window_, kTargetToolBar), 999); },
         "looking whether the button of command 999 is greyed: ToolbarWindow32 (id 104) in "
         "\"Driver target\" has no such button"},
    };
    HWND locked = Control(window_, kTargetReadOnlyEdit);
    {
        const ShorterAnswerTime provoked(kProvokedFailureMs);
        for (const RefusedStep& c : cases) {
            SCOPED_TRACE(c.what);
            ExpectRefused(c);
        }

        // Nor does a box that takes no typing get any, an edit or a rich edit.
        ExpectRefused({"text into a read-only edit", [&] { return TypeText(locked, L"typed"); },
                       "(id 108) in \"Driver target\": it is read-only"});
        ExpectRefused({"text into a read-only rich edit",
                       [&] { return TypeText(Control(window_, kTargetReadOnlyRichEdit), L"x"); },
                       "(id 109) in \"Driver target\": it is read-only"});

        // A window that a modal box of the program disables takes no click either.
        EnableWindow(window_, FALSE);
        EXPECT_NONFATAL_FAILURE(Click(Control(window_, kTargetShowButton)),
                                "the window it is in is disabled");
        EnableWindow(window_, TRUE);
    }
    EXPECT_EQ(Text(edit), L"") << "no click reached the window";
    EXPECT_EQ(Text(Control(window_, kTargetReadOnlyRichEdit)), L"");
    EXPECT_EQ(Text(locked), L"");
    EXPECT_EQ(Text(Control(window_, kTargetShortEdit)), L"");
    ExpectNoMessageBox(target_.Id(), kLookMs, L"looking after the refused clicks");
}

// Text is typed into a box as the user types it, key by key: the box's limits hold, and what
// the box had is erased first.
TEST_F(UiDriverTest, TextIsTypedWithinTheBoxsRules) {
    const struct {
        const char* what;
        int box;
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {
        {"a box of at most 5 characters", kTargetShortEdit, L"abcdefgh", L"abcde"},
        {"a box of digits", kTargetDigitsEdit, L"12ab34", L"1234"},
        {"a box of two lines", kTargetLinesEdit, L"one", L"one"},
        {"the same box again", kTargetShortEdit, L"xyz", L"xyz"},
        {"Chinese and accents", kTargetEdit, L"\u5F20\u4F1F Zo\u00EB", L"\u5F20\u4F1F Zo\u00EB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND box = Control(window_, c.box);
        EXPECT_TRUE(TypeText(box, c.typed));
        EXPECT_TRUE(WaitUntil([&] { return Text(box) == c.shown; }, kDeadlineMs))
            << testing::PrintToString(Text(box));
    }
}

// A window of the program over the edit's middle takes the clicks and keys meant for the edit
// there, and with the front it takes the keyboard: the user cannot reach the edit there, and
// neither can the driver, which waits for the window to go as the user does. Keys reach whatever
// window holds the keyboard, so the test needs a desktop where no other program takes the front
// back from the cover meanwhile.
TEST_F(UiDriverTest, AWindowCoveredByAnotherOfItsProgramTakesNoInput) {
    HWND edit = Control(window_, kTargetEdit);
    ASSERT_TRUE(Click(edit));
    ASSERT_TRUE(WaitForKeyboard(edit, kDeadlineMs));
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutW(window_, WM_COMMAND, kTargetCoverCommand, 0, SMTO_NORMAL,
                                    kDeadlineMs, &ignored));
    // The cover takes the front as the display gets round to it; the user acts once it is there.
    ASSERT_TRUE(WaitUntil([] { return Text(GetForegroundWindow()) == L"Cover"; }, kDeadlineMs))
        << "the cover came to the front";
    RECT client{};
    GetClientRect(edit, &client);
    const POINT middle{client.right / 2, client.bottom / 2};
    {
        const ShorterAnswerTime provoked(kProvokedFailureMs);
        const char covered[] =
            "Edit (id 100) in \"Driver target\": it is covered by Static \"Cover\"";
        EXPECT_NONFATAL_FAILURE(PressKeyIn(edit, 'A'), covered);
        EXPECT_NONFATAL_FAILURE(TypeCharacters(edit, L"typed"),
                                "Edit (id 100) in \"Driver target\": its window is not in front "
                                "(Static \"Cover\" is)");
        EXPECT_NONFATAL_FAILURE(ClickWithMouseAt(edit, middle),
                                "Edit (id 100) in \"Driver target\": it is covered by Static "
                                "\"Cover\" (topmost) there");
        EXPECT_NONFATAL_FAILURE(PressKeysTogether(edit, {VK_CONTROL, 'A'}), covered);
        EXPECT_NONFATAL_FAILURE(PickMenuItem(edit, kTargetCopyCommand), covered);
    }
    std::thread uncover([&] {
        Sleep(300);
        DWORD_PTR done = 0;
        SendMessageTimeoutW(window_, WM_COMMAND, kTargetUncoverCommand, 0, SMTO_NORMAL,
                            kDeadlineMs, &done);
    });
    EXPECT_TRUE(TypeCharacters(edit, L"typed")) << "the characters wait for the cover to go";
    uncover.join();
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"typed"; }, kDeadlineMs))
        << "only the characters typed once the window was uncovered arrived";
}

TEST_F(UiDriverTest, AMessageBoxIsAnsweredOnlyWhenItAsksWhatTheTestExpects) {
    TypeText(Control(window_, kTargetEdit), L"Overwrite the file?");
    Click(Control(window_, kTargetShowButton));
    HWND box = WaitForMessageBox(target_.Id(), kDeadlineMs);
    ASSERT_NE(box, nullptr);
    EXPECT_NONFATAL_FAILURE(AnswerMessageBox(box, L"Delete the file?", IDOK),
                            "it says \"Overwrite the file?\", not \"Delete the file?\"");
    EXPECT_NONFATAL_FAILURE(AnswerMessageBox(box, L"Overwrite the file?", IDYES),
                            "button 6 of the box");
    EXPECT_NONFATAL_FAILURE(AnswerMessageBox(nullptr, L"Overwrite the file?", IDOK),
                            "is no message box");
    EXPECT_EQ(FindMessageBox(target_.Id()), box) << "the box was left unanswered";
    EXPECT_TRUE(AnswerMessageBox(box, L"Overwrite the file?", IDOK));
    EXPECT_TRUE(WaitUntil([&] { return FindMessageBox(target_.Id()) == nullptr; }, kDeadlineMs));
}

// A read that the program does not answer fails the test: the empty text it then gives must not
// pass a check for an empty edit.
TEST_F(UiDriverTest, AReadThatIsNotAnsweredFailsTheTest) {
    static_assert(kTargetHangMs > kProvokedFailureMs);
    HWND edit = Control(window_, kTargetEdit);
    EXPECT_NONFATAL_FAILURE(Text(Control(window_, 999)), "no such window");
    // Sent, the command comes back unanswered once the window's thread hangs in it; posted, it
    // would come after the read, which the thread answers first.
    DWORD_PTR ignored = 0;
    EXPECT_FALSE(SendMessageTimeoutW(window_, WM_COMMAND, kTargetHangCommand, 0, SMTO_NORMAL, 500,
                                     &ignored));
    const ShorterAnswerTime provoked(kProvokedFailureMs);
    std::wstring text = L"not read";
    EXPECT_NONFATAL_FAILURE(text = Text(edit), "the program did not answer within 1 s");
    EXPECT_EQ(text, L"");
}

TEST_F(UiDriverTest, RealInputReachesTheWindow) {
    HWND check = Control(window_, kTargetCheckBox);
    EXPECT_EQ(CheckState(check), BST_UNCHECKED);
    ASSERT_TRUE(Click(check)) << "the window came to the front";
    EXPECT_TRUE(WaitUntil([&] { return CheckState(check) == BST_CHECKED; }, kDeadlineMs));
    PressKey(VK_SPACE); // the check box has the focus after the click
    EXPECT_TRUE(WaitUntil([&] { return CheckState(check) == BST_UNCHECKED; }, kDeadlineMs));
    PressKeyIn(window_, VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return CheckState(check) == BST_CHECKED; }, kDeadlineMs));
}

// The test desktop's cursor follows the display's one pointer, which other programs on the
// display move too (as another test's hover check does), at a time of their own: here, in every
// click, just after the driver has put the pointer on the check box and before it presses. A
// real click still lands where it was aimed, every time. (A press that took the cursor's place
// would still land now and then: Wine brings the cursor back to where the driver put it when the
// display reports that move late, but not twice in a row, so ten clicks show it.)
TEST_F(UiDriverTest, RealClicksLandWhereAimedWhileAnotherProgramMovesThePointer) {
    RECT window{};
    GetWindowRect(window_, &window);
    const POINT elsewhere{window.right + 50, window.bottom + 50};
    SetStepBeforePress([elsewhere] { SetCursorPos(elsewhere.x, elsewhere.y); });
    HWND check = Control(window_, kTargetCheckBox);
    for (int click = 1; click <= 10; ++click) {
        if (!Click(check)) {
            ADD_FAILURE() << "click " << click << ": the window did not come to the front";
            break;
        }
        const LRESULT expected = click % 2 == 1 ? BST_CHECKED : BST_UNCHECKED;
        if (!WaitUntil([&] { return CheckState(check) == expected; }, kDeadlineMs)) {
            ADD_FAILURE() << "click " << click << " did not reach the check box";
            break;
        }
    }
    SetStepBeforePress({});
}

// Two real clicks in a row on one point are two clicks, not a double click, however soon the
// second follows: the list takes no double click. The check box's click after them shows that
// both have been handled.
TEST_F(UiDriverTest, TwoClicksInARowAreNoDoubleClick) {
    HWND edit = Control(window_, kTargetEdit);
    HWND list = Control(window_, kTargetList);
    ASSERT_TRUE(ClickWithMouseAt(list, {20, 5}));
    ASSERT_TRUE(WaitUntil([&] { return Text(edit) == L"Missed (3)"; }, kDeadlineMs));
    ASSERT_TRUE(ClickWithMouseAt(list, {20, 5}));
    HWND check = Control(window_, kTargetCheckBox);
    ASSERT_TRUE(Click(check));
    ASSERT_TRUE(WaitUntil([&] { return CheckState(check) == BST_CHECKED; }, kDeadlineMs));
    EXPECT_EQ(Text(edit), L"Missed (3)");
}

TEST_F(UiDriverTest, ReadsAndChoosesListItemsToolBarButtonsAndTabs) {
    HWND list = Control(window_, kTargetList);
    EXPECT_EQ(ListBoxItems(list), (std::vector<std::wstring>{L"Missed (3)", L"Dialed (12)"}));
    EXPECT_EQ(ListBoxSelection(list), -1);
    EXPECT_TRUE(SelectListBoxItem(list, 1));
    HWND edit = Control(window_, kTargetEdit);
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"Dialed (12)"; }, kDeadlineMs));
    EXPECT_EQ(ListBoxSelection(list), 1);

    HWND bar = Descendant(window_, kTargetToolBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsToolBarButtonDisabled(bar, kTargetToolDisabled));
    EXPECT_TRUE(ClickToolBarButton(bar, kTargetToolEnabled));
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"tool"; }, kDeadlineMs));

    HWND tabs = Control(window_, kTargetTabs);
    EXPECT_TRUE(ClickTab(tabs, 1));
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"tab 1"; }, kDeadlineMs));

    // A control the program enables a moment later, as a page does once it has handled a choice,
    // is used then, as the user would.
    EnableWindow(tabs, FALSE);
    std::thread enabler([tabs] {
        Sleep(300);
        EnableWindow(tabs, TRUE);
    });
    EXPECT_TRUE(ClickTab(tabs, 0));
    enabler.join();
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"tab 0"; }, kDeadlineMs));

    HWND combo = Control(window_, kTargetCombo);
    EXPECT_TRUE(ChooseComboBoxItem(combo, L"SIM 2"));
    EXPECT_EQ(SelectedComboBoxItem(combo), L"SIM 2");
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"combo SIM 2"; }, kDeadlineMs));
    EXPECT_FALSE(ChooseComboBoxItem(combo, L"SIM 3")) << "no such item";
    EXPECT_EQ(SelectedComboBoxItem(combo), L"SIM 2");
}

TEST_F(UiDriverTest, AnswersTheFileDialogWithPathAndFilter) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"uidriver-\u00e9t\u00e9.csv";
    PickMenuItem(window_, kTargetSaveCommand);
    HWND dialog = WaitForFileDialog(target_.Id(), kDeadlineMs);
    ASSERT_NE(dialog, nullptr);
    AnswerFileDialog(dialog, path, 2);
    HWND edit = Control(window_, kTargetEdit);
    std::wstring chosen;
    EXPECT_TRUE(WaitUntil([&] { return (chosen = Text(edit)) == path + L"|2"; }, kDeadlineMs))
        << testing::PrintToString(chosen);
    EXPECT_EQ(FindFileDialog(target_.Id()), nullptr);
}

TEST_F(UiDriverTest, ReadsTheClipboard) {
    TypeText(Control(window_, kTargetEdit), L"Zo\u00eb Brandt +49301");
    const DWORD before = GetClipboardSequenceNumber();
    PickMenuItem(window_, kTargetCopyCommand);
    ASSERT_TRUE(WaitForClipboardFrom(target_.Id(), before, kDeadlineMs));
    EXPECT_EQ(ClipboardText(), L"Zo\u00eb Brandt +49301");
}

// A greyed menu item, a greyed item of the system menu and a greyed close box are refused, as is
// a command that no menu of the window offers; the menus the driver opened on the way close again.
TEST_F(UiDriverTest, GreyedMenuItemsAndAGreyedCloseBoxAreRefused) {
    HWND edit = Control(window_, kTargetEdit);
    const RefusedStep cases[] = {
        {"greyed item", [&] { return PickMenuItem(window_, kTargetGreyedCommand); },
         "picking the menu item of command 204 for UiDriverTarget \"Driver target\": it is "
         "greyed"},
        {"greyed item in a drop-down",
         [&] { return PickMenuItem(window_, kTargetGreyedInDropDownCommand); }, "it is greyed"},
        {"no such item", [&] { return PickMenuItem(window_, 999); },
         "no menu it opens has the item"},
        {"greyed system menu item",
         [&] { return PickSystemMenuItem(window_, kTargetSystemGreyed); },
         "picking the menu item of command 32 for UiDriverTarget \"Driver target\": it is "
         "greyed"},
        {"menu of a disabled window",
         [&] {
             EnableWindow(window_, FALSE);
             const bool picked = PickMenuItem(window_, kTargetCopyCommand);
             EnableWindow(window_, TRUE);
             return picked;
         },
         "it is disabled"},
    };
    for (const RefusedStep& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c);
        EXPECT_TRUE(WaitUntil([&] { return PopupMenus(target_.Id()).empty(); }, kDeadlineMs))
            << "the menus opened on the way are closed again";
    }
    EXPECT_EQ(Text(edit), L"") << "no greyed item was picked";

    EXPECT_TRUE(PickSystemMenuItem(window_, kTargetSystemAbout));
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"about"; }, kDeadlineMs));

    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutW(window_, WM_COMMAND, kTargetGreyCloseBoxCommand, 0,
                                    SMTO_NORMAL, kDeadlineMs, &ignored));
    bool closed = true;
    EXPECT_NONFATAL_FAILURE(closed = ClickCloseBox(window_),
                            "clicking the close box of UiDriverTarget \"Driver target\": its "
                            "close box is greyed");
    EXPECT_FALSE(closed);
    EXPECT_FALSE(target_.WaitForExit(500)) << "the window stays";
}

// Showing an item opens the menus on the way to it, the right-click menu and the drop-down, and
// leaves them open, a greyed item too; an item that no menu has is refused, and the menus opened
// on the way close again. Nothing is picked.
TEST_F(UiDriverTest, ShowsAMenuItemBehindADropDown) {
    ASSERT_TRUE(ShowMenuItem(window_, kTargetGreyedInDropDownCommand));
    EXPECT_EQ(PopupMenus(target_.Id()).size(), 2u) << "the right-click menu and its drop-down";
    ExpectRefused({"no such item", [&] { return ShowMenuItem(window_, 999); },
                   "showing the menu item of command 999 for UiDriverTarget \"Driver target\": no "
                   "menu it opens has the item"});
    EXPECT_TRUE(WaitUntil([&] { return PopupMenus(target_.Id()).empty(); }, kDeadlineMs))
        << "the menus opened on the way are closed again";
    EXPECT_EQ(Text(Control(window_, kTargetEdit)), L"") << "nothing was picked";
}

// Keys pressed together reach the window that has the keyboard, the first held while the next
// goes down; a window without the keyboard gets none, and the failure names who has it.
TEST_F(UiDriverTest, KeysPressedTogetherGoToTheWindowWithTheKeyboard) {
    HWND edit = Control(window_, kTargetEdit);
    TypeText(edit, L"typed");
    ASSERT_TRUE(WaitForKeyboard(edit, kDeadlineMs));
    {
        const ShorterAnswerTime provoked(kProvokedFailureMs);
        ExpectRefused(
            {"keys together",
             [&] { return PressKeysTogether(Control(window_, kTargetCheckBox), {VK_SPACE}); },
             "\"Remember\" (id 102) in \"Driver target\": the keyboard is with Edit"});
        ExpectRefused({"characters",
                       [&] { return TypeCharacters(Control(window_, kTargetShortEdit), L"x"); },
                       "typing characters into Edit (id 110) in \"Driver target\": the keyboard is "
                       "with Edit"});
    }
    EXPECT_EQ(CheckState(Control(window_, kTargetCheckBox)), BST_UNCHECKED);
    EXPECT_EQ(Text(Control(window_, kTargetShortEdit)), L"");
    // Shift held while B goes down types a capital B where the typing left the caret.
    ASSERT_TRUE(WaitUntil([&] { return Text(edit) == L"typed"; }, kDeadlineMs));
    EXPECT_TRUE(PressKeysTogether(edit, {VK_SHIFT, 'B'}));
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"typedB"; }, kDeadlineMs)) << Text(edit);
}

// Keys go to the window in front: where another window has come to the front, of the program
// (one that opened beside it) or of another program (here the test's own), the user's keys would
// go there, and each keyboard step fails, naming that window, and types nothing. A click brings
// the window back to the front.
TEST_F(UiDriverTest, KeysGoOnlyToTheWindowInFront) {
    HWND edit = Control(window_, kTargetEdit);
    const struct {
        const char* what;
        std::function<void()> bringOtherToFront;
        std::string other;
    } cases[] = {
        {"a window of its program",
         [&] { PostMessageW(window_, WM_COMMAND, kTargetOtherWindowCommand, 0); }, "Other"},
        {"a window of another program",
         [] {
             HWND other = CreateWindowExW(0, L"Static", L"Other program",
                                          WS_POPUP | WS_BORDER | WS_VISIBLE, 700, 600, 200, 60,
                                          nullptr, nullptr, nullptr, nullptr);
             SetForegroundWindow(other);
         },
         "Other program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Click(edit));
        ASSERT_TRUE(WaitForKeyboard(edit, kDeadlineMs));
        c.bringOtherToFront();
        const std::wstring other(c.other.begin(), c.other.end());
        ASSERT_TRUE(WaitUntil([&] { return Text(GetForegroundWindow()) == other; }, kDeadlineMs))
            << "the other window came to the front";
        {
            const ShorterAnswerTime provoked(kProvokedFailureMs);
            const std::string notInFront =
                "Edit (id 100) in \"Driver target\": its window is not in front (Static \"" +
                c.other + "\" is)";
            EXPECT_NONFATAL_FAILURE(PressKeyIn(edit, 'A'), notInFront);
            EXPECT_NONFATAL_FAILURE(TypeCharacters(edit, L"typed"), notInFront);
            EXPECT_NONFATAL_FAILURE(PressKeysTogether(edit, {VK_SHIFT, 'B'}), notInFront);
        }
        DestroyWindow(FindWindowW(L"Static", L"Other program"));
        EXPECT_EQ(Text(edit), L"") << "no key reached the edit";
    }
    EXPECT_TRUE(TypeText(edit, L"typed")) << "a click into the box brings its window back";
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"typed"; }, kDeadlineMs)) << Text(edit);
}

// Lists and trees too small for what they hold are scrolled with their scroll bars, and a closed
// branch is opened with its button, before the item is clicked.
TEST_F(UiDriverTest, ItemsOutOfSightAreScrolledToAndClosedBranchesOpened) {
    HWND edit = Control(window_, kTargetEdit);
    HWND tree = Control(window_, kTargetTree);
    const std::vector<TreeItemState> items = TreeItems(tree);
    ASSERT_EQ(items.size(), 1 + std::size(kTargetTreeBranchItems) + std::size(kTargetTreeOtherItems));
    const size_t lastOfTheBranch = std::size(kTargetTreeBranchItems);
    EXPECT_TRUE(ClickTreeItemLabel(tree, items[lastOfTheBranch].item));
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"tree SIM 2"; }, kDeadlineMs)) << Text(edit);
    EXPECT_TRUE(ClickTreeItemLabel(tree, items.back().item));
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"tree Notes"; }, kDeadlineMs)) << Text(edit);

    HWND list = Control(window_, kTargetLongList);
    EXPECT_TRUE(SelectListBoxItem(list, kTargetLongListItems - 1));
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"Line 10"; }, kDeadlineMs)) << Text(edit);
    HWND combo = Control(window_, kTargetLongCombo);
    EXPECT_TRUE(ChooseComboBoxItem(combo, L"Month 8"));
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"combo Month 8"; }, kDeadlineMs))
        << Text(edit);
}

// The file dialog's list of types is used as the user could: not while it is disabled.
TEST_F(UiDriverTest, TheFileTypeIsNotChosenInADisabledList) {
    EXPECT_TRUE(PickMenuItem(window_, kTargetSaveCommand));
    HWND dialog = WaitForFileDialog(target_.Id(), kDeadlineMs);
    ASSERT_NE(dialog, nullptr);
    HWND types = Descendant(dialog, 0x470);
    ASSERT_NE(types, nullptr);
    EnableWindow(types, FALSE);
    {
        const ShorterAnswerTime provoked(kProvokedFailureMs);
        EXPECT_NONFATAL_FAILURE(FillInFileDialog(dialog, L"C:\\x.csv", 2),
                                "choosing \"CSV (*.csv)\" in ComboBox (id 1136) in \"Save As\": "
                                "it is disabled");
    }
    EXPECT_EQ(SelectedComboBoxItem(types), L"Text (*.txt)");
    EnableWindow(types, TRUE);
    Click(Control(dialog, IDCANCEL));
    EXPECT_TRUE(WaitUntil([&] { return FindFileDialog(target_.Id()) == nullptr; }, kDeadlineMs));
}

} // namespace
