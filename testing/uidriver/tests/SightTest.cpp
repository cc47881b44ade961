// What the user sees: where a click lands in what is in sight of a control, pictures of windows
// and of what a program draws, and messages that come a moment after a step.
#include "DriverTargetFixture.h"
#include "PictureSearch.h"
#include "Sight.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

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

} // namespace
