#include "UiDriver.h"

#include "DriverTargetIds.h"
#include "PictureSearch.h"
#include "Sight.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using Microsoft::WRL::ComPtr;

using namespace uidriver;

namespace {

constexpr DWORD kDeadlineMs = 10000;
// Starting a program takes longest of all where 32-bit code is emulated and the machine is busy.
constexpr DWORD kStartMs = 60000;
// The time the driver gives the program where a test provokes a failing step: the step waits it
// out before it fails.
constexpr DWORD kProvokedFailureMs = 1000;
// How long the user looks for a message that must not come.
constexpr DWORD kLookMs = 1000;

// A step the driver must refuse: it fails the test, naming the failure, and does nothing.
struct RefusedStep {
    const char* what;
    std::function<bool()> step;
    const char* failure;
};

void ExpectRefused(const RefusedStep& refused) {
    bool done = true;
    EXPECT_NONFATAL_FAILURE(done = refused.step(), refused.failure);
    EXPECT_FALSE(done);
}

class UiDriverTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(target_.Start(UIDRIVER_TARGET_EXE));
        window_ = WaitForTopWindow(target_.Id(), kTargetClass, kTargetTitle, kStartMs);
        ASSERT_NE(window_, nullptr);
    }

    CProgramProcess target_;
    HWND window_ = nullptr;
};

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

// A click goes where the control is in sight: the end of a button that a label leaves, a button
// that a group box lies over (a group box lets clicks through), the strip of the edit beside a
// window of the program over its middle.
TEST_F(UiDriverTest, AClickLandsWhereTheControlIsInSight) {
    HWND edit = Control(window_, kTargetEdit);
    const struct {
        int button;
        const wchar_t* named;
    } cases[] = {{kTargetHalfUnderLabelButton, L"half under label"},
                 {kTargetInGroupButton, L"in group"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(Click(Control(window_, c.button)));
        EXPECT_TRUE(WaitUntil([&] { return Text(edit) == c.named; }, kDeadlineMs)) << Text(edit);
    }
}

// A window of the program over the whole of the window leaves no point of a button in sight.
TEST_F(UiDriverTest, AButtonUnderAnotherWindowOfItsProgramIsNotClicked) {
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutW(window_, WM_COMMAND, kTargetCoverWholeCommand, 0, SMTO_NORMAL,
                                    kDeadlineMs, &ignored));
    {
        const ShorterAnswerTime provoked(kProvokedFailureMs);
        ExpectRefused({"button under the cover",
                       [&] { return Click(Control(window_, kTargetShowButton)); },
                       "clicking Button \"Show\" (id 101) in \"Driver target\": no point of it is "
                       "in sight, it is covered by Static \"Cover\""});
        ExpectRefused({"tool-bar button under the cover",
                       [&] {
                           return ClickToolBarButton(Descendant(window_, kTargetToolBar),
                                                     kTargetToolEnabled);
                       },
                       "it is covered by Static \"Cover\""});
    }
    ExpectNoMessageBox(target_.Id(), kLookMs, L"looking after the refused clicks");
    EXPECT_EQ(Text(Control(window_, kTargetEdit)), L"");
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

// Where another window of the program covers the edit's middle, the user clicks the strip of it
// left in sight: the click lands there, and the characters typed then reach the edit, which has
// the keyboard. A click aimed at the covered part is refused.
TEST_F(UiDriverTest, ACoveredWindowIsReachedWhereItIsInSight) {
    HWND edit = Control(window_, kTargetEdit);
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutW(window_, WM_COMMAND, kTargetCoverCommand, 0, SMTO_NORMAL,
                                    kDeadlineMs, &ignored));
    HWND cover = FindTopWindow(target_.Id(), L"Static", L"Cover");
    ASSERT_NE(cover, nullptr);
    RECT covered{};
    RECT bounds{};
    GetWindowRect(cover, &covered);
    GetWindowRect(edit, &bounds);
    ASSERT_LT(bounds.left, covered.left) << "a strip of the edit is in sight";
    POINT coveredPoint{(covered.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    ScreenToClient(edit, &coveredPoint);
    {
        const ShorterAnswerTime provoked(kProvokedFailureMs);
        bool clicked = true;
        EXPECT_NONFATAL_FAILURE(clicked = ClickWithMouseAt(edit, coveredPoint),
                                "it is covered by Static \"Cover\" (topmost) there");
        EXPECT_FALSE(clicked);
    }
    ASSERT_TRUE(Click(edit));
    ASSERT_TRUE(WaitForKeyboard(edit, kDeadlineMs)) << "the click landed on the strip in sight";
    EXPECT_TRUE(TypeCharacters(edit, L"typed"));
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == L"typed"; }, kDeadlineMs)) << Text(edit);
}

// A window of another program over the control is named with that program: here a window of
// the test's own over the target's box.
TEST_F(UiDriverTest, ACoverOfAnotherProgramIsNamedWithItsProgram) {
    HWND edit = Control(window_, kTargetEdit);
    RECT place{};
    GetWindowRect(edit, &place);
    HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"Static", L"Other program",
                                 WS_POPUP | WS_VISIBLE | SS_NOTIFY, place.left - 4, place.top - 4,
                                 place.right - place.left + 8, place.bottom - place.top + 8,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(cover, nullptr);
    const std::string covered = "it is covered by Static \"Other program\" of another program "
                                "(uidriver_tests.exe, process " +
                                std::to_string(GetCurrentProcessId()) + ")";
    {
        const ShorterAnswerTime provoked(kProvokedFailureMs);
        bool clicked = true;
        EXPECT_NONFATAL_FAILURE(clicked = Click(edit), covered);
        EXPECT_FALSE(clicked);
    }
    DestroyWindow(cover);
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

// Quit is in the right-click menu's drop-down: the driver opens the menu and the drop-down, and
// clicks the item.
TEST_F(UiDriverTest, MenuCommandEndsTheProgramWithItsCode) {
    target_.ExpectEnd(kTargetQuitExitCode);
    EXPECT_TRUE(PickMenuItem(window_, kTargetQuitCommand));
    ASSERT_TRUE(target_.WaitForExit(kDeadlineMs));
    EXPECT_TRUE(target_.CheckEnd());
    EXPECT_FALSE(target_.IsRunning());
}

TEST_F(UiDriverTest, WritesAScreenshotAsPng) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path =
        std::wstring(folder) + L"uidriver-" + std::to_wstring(GetCurrentProcessId()) + L".png";
    ASSERT_TRUE(SaveScreenshot(window_, path));
    char signature[8] = {};
    FILE* file = _wfopen(path.c_str(), L"rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(fread(signature, 1, sizeof(signature), file), sizeof(signature));
    fclose(file);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    DeleteFileW(path.c_str());
}

// A plain window of this test over another window, in a colour no program here paints with; its
// own thread keeps it painted while the test waits.
class CoveringWindow {
public:
    static constexpr COLORREF kColour = RGB(255, 0, 255);

    explicit CoveringWindow(const RECT& area)
        : thread_([this, area] {
              WNDCLASSW windowClass{};
              windowClass.lpfnWndProc = DefWindowProcW;
              windowClass.hbrBackground = brush_;
              windowClass.lpszClassName = L"TavikCoveringWindow";
              RegisterClassW(&windowClass);
              window_ = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"",
                                        WS_POPUP | WS_VISIBLE, area.left, area.top,
                                        area.right - area.left, area.bottom - area.top, nullptr,
                                        nullptr, nullptr, nullptr);
              threadId_ = GetCurrentThreadId();
              MSG msg;
              while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                  DispatchMessageW(&msg);
              }
              DestroyWindow(window_);
          }) {}
    ~CoveringWindow() {
        WaitUntil([this] { return threadId_ != 0; }, kDeadlineMs);
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
        DeleteObject(brush_);
    }
    HWND Get() {
        WaitUntil([this] { return threadId_ != 0; }, kDeadlineMs);
        return window_;
    }

private:
    HBRUSH brush_ = CreateSolidBrush(kColour);
    HWND window_ = nullptr;
    volatile DWORD threadId_ = 0;
    std::thread thread_;
};

// The pixels of a PNG file, top row first, as blue-green-red-alpha words.
std::vector<UINT32> PngPixels(const std::wstring& path) {
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory))) ||
        FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) ||
        FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height))) {
        return {};
    }
    std::vector<UINT32> pixels(static_cast<size_t>(width) * height);
    if (FAILED(converter->CopyPixels(nullptr, width * sizeof(UINT32),
                                     static_cast<UINT>(pixels.size() * sizeof(UINT32)),
                                     reinterpret_cast<BYTE*>(pixels.data())))) {
        return {};
    }
    return pixels;
}

bool Above(HWND upper, HWND lower) {
    for (HWND below = GetWindow(upper, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT)) {
        if (below == lower) {
            return true;
        }
    }
    return false;
}

// Test programs share the display: another program's window over the pictured one (here this
// test's own) is put below it, and none of it lands in the picture.
TEST_F(UiDriverTest, AnotherProgramsWindowOverTheWindowStaysOutOfItsPicture) {
    RECT area{};
    ASSERT_TRUE(GetWindowRect(window_, &area));
    InflateRect(&area, -20, -20);
    CoveringWindow cover(area);
    ASSERT_NE(cover.Get(), nullptr);
    // The window of the program just started is found as soon as it shows, and on a busy machine
    // it may still come to the front after the cover appeared: the cover is laid over it again
    // until it lies there.
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (!Above(cover.Get(), window_)) {
                SetWindowPos(cover.Get(), HWND_TOP, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                return false;
            }
            return !GetUpdateRect(cover.Get(), nullptr, FALSE);
        },
        kDeadlineMs));
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"uidriver-covered-" +
                              std::to_wstring(GetCurrentProcessId()) + L".png";
    ASSERT_TRUE(SaveScreenshot(window_, path));
    EXPECT_TRUE(Above(window_, cover.Get()));
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::vector<UINT32> pixels = PngPixels(path);
    CoUninitialize();
    DeleteFileW(path.c_str());
    ASSERT_FALSE(pixels.empty());
    const UINT32 covering = 0xFF000000u | (GetRValue(CoveringWindow::kColour) << 16) |
                            (GetGValue(CoveringWindow::kColour) << 8) |
                            GetBValue(CoveringWindow::kColour);
    EXPECT_EQ(std::find(pixels.begin(), pixels.end(), covering), pixels.end());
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

// A message that comes a moment after a step is seen: the user looks for a while, not once.
TEST_F(UiDriverTest, AMessageThatComesAMomentLaterIsSeen) {
    TypeText(Control(window_, kTargetEdit), L"Late news");
    const struct {
        const char* what;
        std::function<bool()> look;
        const char* failure;
    } cases[] = {
        {"no message box",
         [&] { return ExpectNoMessageBox(target_.Id(), kLookMs, L"looking after the step"); },
         "looking after the step: #32770 \"Target\" shows, saying \"Late news\""},
        {"the window alone", [&] { return ExpectAlone(window_, kLookMs, L"looking at it"); },
         "looking at it: #32770 \"Target\" shows, saying \"Late news\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(PostMessageW(window_, WM_COMMAND, kTargetLateBoxCommand, 0));
        ExpectRefused({c.what, c.look, c.failure});
        HWND box = FindMessageBox(target_.Id());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(AnswerMessageBox(box, L"Late news", IDOK));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kDeadlineMs));
    }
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

TEST_F(UiDriverTest, TheCloseBoxClosesTheWindow) {
    target_.ExpectEnd(0);
    EXPECT_TRUE(ClickCloseBox(window_));
    ASSERT_TRUE(target_.WaitForExit(kDeadlineMs));
    EXPECT_TRUE(target_.CheckEnd());
}

TEST_F(UiDriverTest, TheMinimiseBoxMinimisesTheWindow) {
    EXPECT_TRUE(ClickMinimiseBox(window_));
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(window_) != FALSE; }, kDeadlineMs));
}

// A program ends only where the test said it would, with the exit code said: any other end fails
// the test at the next step that waits, naming the exit code, once, however the test's own checks
// went; the wait ends there, since what it waits for will not come.
TEST_F(UiDriverTest, AProgramThatEndsOtherwiseThanAnnouncedFailsTheTest) {
    const struct {
        const char* what;
        std::optional<DWORD> announced;
        const char* failure; // none where the end is the one announced
    } cases[] = {
        {"not announced", std::nullopt,
         "uidriver_target.exe (process %u) ended by itself, with exit code 3"},
        {"another exit code announced", 0u,
         "uidriver_target.exe (process %u) ended with exit code 3, not with exit code 0 as the "
         "test expected"},
        {"announced", static_cast<DWORD>(kTargetEndExitCode), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramProcess ending;
        ASSERT_TRUE(ending.Start(UIDRIVER_TARGET_EXE));
        HWND window = WaitForTopWindow(ending.Id(), kTargetClass, kTargetTitle, kStartMs);
        ASSERT_NE(window, nullptr);
        if (c.announced) {
            ending.ExpectEnd(*c.announced);
        }
        ASSERT_TRUE(PostMessageW(window, WM_COMMAND, kTargetEndCommand, 0));
        ASSERT_TRUE(ending.WaitForExit(kDeadlineMs));
        const auto waitForAWindow = [] { return WaitUntil([] { return false; }, kDeadlineMs); };
        if (c.failure == nullptr) {
            EXPECT_FALSE(WaitUntil([] { return false; }, kPollMs));
            EXPECT_TRUE(ending.CheckEnd());
            continue;
        }
        char failure[160] = {};
        std::snprintf(failure, sizeof(failure), c.failure, static_cast<unsigned>(ending.Id()));
        EXPECT_NONFATAL_FAILURE(waitForAWindow(), failure);
        EXPECT_FALSE(ending.CheckEnd()) << "and fails the test no second time";
    }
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

// Where a click goes in an area partly covered (screen coordinates): its middle where that is
// free, else the middle of the largest part left; nowhere when nothing is left.
TEST(UiDriverSightTest, AClickGoesToTheMiddleOrToTheLargestPartLeft) {
    const RECT area{0, 0, 100, 20};
    const struct {
        const char* what;
        std::vector<RECT> covers;
        std::optional<POINT> point;
    } cases[] = {
        {"nothing over it", {}, POINT{50, 10}},
        {"a corner covered", {{0, 0, 20, 20}}, POINT{50, 10}},
        {"the middle covered, more room right", {{0, 0, 60, 20}}, POINT{80, 10}},
        {"the middle covered, more room left", {{30, 0, 100, 20}}, POINT{15, 10}},
        {"a band across the middle", {{0, 5, 100, 15}}, POINT{50, 2}},
        {"two covers leave a strip", {{0, 0, 60, 20}, {70, 0, 100, 20}}, POINT{65, 10}},
        {"all covered", {{-5, -5, 105, 25}}, std::nullopt},
        {"all covered in two", {{0, 0, 50, 20}, {50, 0, 100, 20}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<POINT> point = PointToClick(area, UncoveredParts(area, c.covers));
        ASSERT_EQ(point.has_value(), c.point.has_value());
        if (point) {
            EXPECT_EQ(point->x, c.point->x);
            EXPECT_EQ(point->y, c.point->y);
        }
    }
}

// A picture is found where it shows whole, pixel for pixel, the right-most place first (where a
// caption's buttons are).
TEST(UiDriverPictureTest, APictureIsFoundWhereItShowsWhole) {
    const auto image = [](int width, int height, std::vector<std::uint32_t> pixels) {
        return PixelImage{width, height, std::move(pixels)};
    };
    const std::uint32_t a = 0x00112233;
    const std::uint32_t b = 0x00445566;
    // 4 x 2: a b a b / b a b a
    const PixelImage strip = image(4, 2, {a, b, a, b, b, a, b, a});
    const struct {
        const char* what;
        PixelImage picture;
        std::optional<POINT> corner;
    } cases[] = {
        {"twice in the strip: the right-most", image(2, 2, {a, b, b, a}), POINT{2, 0}},
        {"in the lower row only", image(2, 1, {b, a}), POINT{2, 1}},
        {"the fourth byte is no colour", image(1, 1, {0xFF000000u | a}), POINT{3, 1}},
        {"not there", image(2, 1, {a, a}), std::nullopt},
        {"larger than the strip", image(5, 1, {a, b, a, b, a}), std::nullopt},
        {"empty", PixelImage{}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<POINT> corner = FindPicture(strip, c.picture);
        ASSERT_EQ(corner.has_value(), c.corner.has_value());
        if (corner) {
            EXPECT_EQ(corner->x, c.corner->x);
            EXPECT_EQ(corner->y, c.corner->y);
        }
    }
}

TEST(UiDriverWaits, DeadlineEndsAWaitThatNeverHolds) {
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(WaitUntil([] { return false; }, 200));
    EXPECT_GE(GetTickCount64() - start, 190u);
    EXPECT_EQ(FindTopWindow(GetCurrentProcessId(), kTargetClass, L""), nullptr);
}

} // namespace

namespace {

// A shown top-level window of this process at a place of the screen; destroyed with the owner.
struct ShownWindow {
    explicit ShownWindow(const wchar_t* title, RECT place, HWND owner = nullptr)
        : window(CreateWindowExW(0, L"STATIC", title, WS_POPUP | WS_BORDER, place.left, place.top,
                                 place.right - place.left, place.bottom - place.top, owner,
                                 nullptr, nullptr, nullptr)) {
        ShowWindow(window, SW_SHOWNOACTIVATE);
    }
    ~ShownWindow() { DestroyWindow(window); }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;
    HWND window;
};

} // namespace

// A window of the program that stays over the report's middle hides it; one below it, or one
// beside its middle, does not.
TEST(UiDriverInSightTest, AWindowThatStaysOverTheReportsMiddleHidesIt) {
    struct Case {
        const char* name;
        RECT coverPlace;
        bool coverOnTop;
        bool hidden;
    };
    const RECT report{100, 100, 300, 300};
    const Case cases[] = {
        {"over the middle", {150, 150, 250, 250}, true, true},
        {"below the report", {150, 150, 250, 250}, false, false},
        {"over a corner only", {90, 90, 140, 140}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownWindow reportWindow(L"report", report);
        ShownWindow cover(L"cover", c.coverPlace);
        HWND above = c.coverOnTop ? cover.window : reportWindow.window;
        HWND below = c.coverOnTop ? reportWindow.window : cover.window;
        SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(below, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (c.hidden) {
            EXPECT_NONFATAL_FAILURE(ExpectInSight(reportWindow.window, 200, L"reading the report"),
                                    "\"report\" lies behind");
        } else {
            EXPECT_TRUE(ExpectInSight(reportWindow.window, 200, L"reading the report"));
        }
    }
}
