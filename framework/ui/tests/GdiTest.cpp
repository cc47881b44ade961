/*
 * Tests the GDI wrappers: device contexts for painting, for a client area, for a whole window, for
 * a memory bitmap and for a caller's bitmap, the guard that selects an object into a DC and
 * selects it out again, and the owners of GDI, menu and image-list handles. BufferedWnd paints its
 * client area through a memory bitmap while handling WM_PAINT. The test then reads a screen pixel
 * and checks that every handle the paint used is gone by the time the handler has returned. The
 * other tests check that the original objects come back into a DC, that a zero size or a null
 * bitmap gives no DC, and that each owner deletes its handle on reset.
 */
#include "ui/Gdi.h"
#include "ui/UiHandles.h"
#include "ui/Wnd.h"

#include "TestFrame.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two distinct colours, so a pixel check can tell which drawing reached that pixel.
constexpr COLORREF kBufferColour = RGB(10, 120, 200);
constexpr COLORREF kFrameColour = RGB(250, 200, 0);

// Paints its client area in one colour through a memory bitmap, and keeps the handles it used.
class BufferedWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    // Both handles are kept after OnPaint returns, so the test can check that they were deleted by
    // then.
    HBITMAP usedBitmap = nullptr;
    HBRUSH usedBrush = nullptr;

private:
    // Destructors run in reverse order: the brush is selected out, then deleted, then the memory
    // DC and its bitmap go, and then the paint DC ends. A brush deleted while still selected would
    // survive, and the test would see it.
    void OnPaint() {
        CPaintDC paint(GetSafeHwnd());
        RECT client;
        GetClientRect(GetSafeHwnd(), &client);
        CMemoryDC buffer(paint.GetSafeHdc(), client.right, client.bottom);
        // A failed ASSERT here leaves the void handler early, before anything is drawn.
        ASSERT_TRUE(buffer.GetSafeHdc());
        CBrush fill(CreateSolidBrush(kBufferColour));
        CSelectObject selected(buffer.GetSafeHdc(), fill.get());
        // PATCOPY fills the whole buffer with the brush selected into it.
        PatBlt(buffer.GetSafeHdc(), 0, 0, client.right, client.bottom, PATCOPY);
        BitBlt(paint.GetSafeHdc(), 0, 0, client.right, client.bottom, buffer.GetSafeHdc(), 0, 0,
               SRCCOPY);
        usedBitmap = buffer.GetBitmap();
        usedBrush = fill.get();
    }
};

// clang-format off
BEGIN_MESSAGE_MAP(BufferedWnd, CWnd)
    on::Paint(&BufferedWnd::OnPaint),
END_MESSAGE_MAP()
// clang-format on

class GdiTest : public ::testing::Test {
protected:
    // Runs before each test. Registering a class that is already registered is no error, so
    // several tests can share the same class.
    void SetUp() override { ASSERT_TRUE(RegisterWindowClass(kTestWindowClass)); }
};

TEST_F(GdiTest, MemoryBitmapPaintsTheWindowAndEverythingIsGivenBack) {
    BufferedWnd window;
    ASSERT_TRUE(
        window.CreateEx(0, kTestWindowClass, L"", WS_POPUP | WS_VISIBLE, {0, 0, 120, 80}, nullptr));
    HWND handle = window.GetSafeHwnd();
    // UpdateWindow sends WM_PAINT at once, so the painting is finished before the checks below
    // run.
    InvalidateRect(handle, nullptr, FALSE);
    UpdateWindow(handle);

    EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE)) << "the paint DC validated the window";
    CClientDC screen(handle);
    // (60, 40) is the centre of the 120 by 80 window, well inside what the buffer covered.
    EXPECT_EQ(GetPixel(screen.GetSafeHdc(), 60, 40), kBufferColour);
    ASSERT_TRUE(window.usedBitmap);
    // GetObjectType returns 0 once a handle has been deleted.
    EXPECT_EQ(GetObjectType(window.usedBitmap), 0u) << "bitmap deleted";
    EXPECT_EQ(GetObjectType(window.usedBrush), 0u) << "brush deleted after it was selected out";
}

TEST_F(GdiTest, WindowDcPaintsTheFrame) {
    CWnd window;
    // WS_THICKFRAME gives the window a border, so the window's corner at (1, 1) lies outside the
    // client area.
    ASSERT_TRUE(window.CreateEx(0, kTestWindowClass, L"", WS_POPUP | WS_VISIBLE | WS_THICKFRAME,
                                {0, 0, 120, 80}, nullptr));
    HWND handle = window.GetSafeHwnd();
    {
        CWindowDC frame(handle);
        CBrush paint(CreateSolidBrush(kFrameColour));
        RECT corner{0, 0, 2, 2};
        FillRect(frame.GetSafeHdc(), &corner, paint.get());
    }
    CWindowDC frame(handle);
    EXPECT_EQ(GetPixel(frame.GetSafeHdc(), 1, 1), kFrameColour);
    POINT clientOrigin{0, 0};
    ClientToScreen(handle, &clientOrigin);
    EXPECT_GT(clientOrigin.x, 1) << "the corner drawn is outside the client area";
}

TEST_F(GdiTest, SelectedObjectIsSelectedOutAgain) {
    CMemoryDC dc(nullptr, 4, 4);
    ASSERT_TRUE(dc.GetSafeHdc());
    HGDIOBJ originalPen = GetCurrentObject(dc.GetSafeHdc(), OBJ_PEN);
    CPen pen(CreatePen(PS_SOLID, 1, kFrameColour));
    {
        CSelectObject selected(dc.GetSafeHdc(), pen.get());
        EXPECT_EQ(GetCurrentObject(dc.GetSafeHdc(), OBJ_PEN), pen.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.GetSafeHdc(), OBJ_PEN), originalPen);

    // A size of 0 by 0 gives no DC at all.
    CMemoryDC empty(nullptr, 0, 0);
    EXPECT_EQ(empty.GetSafeHdc(), nullptr);
}

TEST_F(GdiTest, ABitmapDcDrawsIntoTheCallersBitmapAndGivesItBack) {
    CClientDC screen(nullptr);
    CBitmap bitmap(CreateCompatibleBitmap(screen.GetSafeHdc(), 8, 8));
    {
        CBitmapDC dc(nullptr, bitmap.get());
        ASSERT_TRUE(dc.GetSafeHdc());
        // Only the left half (x from 0 to 3) is filled, so the pixel (1, 1) has the frame colour
        // and the pixel (6, 1) does not.
        FillSolidRect(dc.GetSafeHdc(), RECT{0, 0, 4, 8}, kFrameColour);
        // A bitmap is selected into one DC at a time.
        CBitmapDC second(nullptr, bitmap.get());
        EXPECT_EQ(second.GetSafeHdc(), nullptr);
    }
    CBitmapDC again(nullptr, bitmap.get());
    ASSERT_TRUE(again.GetSafeHdc()) << "selected out when the first DC went";
    EXPECT_EQ(GetPixel(again.GetSafeHdc(), 1, 1), kFrameColour);
    EXPECT_NE(GetPixel(again.GetSafeHdc(), 6, 1), kFrameColour);

    // A null bitmap gives no DC.
    CBitmapDC none(nullptr, nullptr);
    EXPECT_EQ(none.GetSafeHdc(), nullptr);
}

TEST(UiHandlesTest, OwnersDeleteTheirHandles) {
    struct Case {
        const char* what;
        std::function<void(std::function<void(bool alive)>)> run; // reports before and after
    };
    // Builds a run for an owner of a GDI object: the handle counts as alive while GetObjectType
    // still knows it, before and after the reset.
    auto gdi = [](auto make) {
        return [make](const std::function<void(bool)>& report) {
            auto owner = make();
            HGDIOBJ handle = owner.get();
            report(GetObjectType(handle) != 0);
            owner.reset();
            report(GetObjectType(handle) != 0);
        };
    };
    const Case cases[] = {
        {"pen", gdi([] { return CPen(CreatePen(PS_SOLID, 1, 0)); })},
        {"brush", gdi([] { return CBrush(CreateSolidBrush(0)); })},
        {"font", gdi([] {
             return CFont(CreateFontW(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"DejaVu Sans"));
         })},
        {"bitmap", gdi([] { return CBitmap(CreateBitmap(4, 4, 1, 32, nullptr)); })},
        {"region", gdi([] { return CRgn(CreateRectRgn(0, 0, 4, 4)); })},
        {"menu",
         [](const std::function<void(bool)>& report) {
             CMenu menu(CreatePopupMenu());
             HMENU handle = menu.get();
             report(IsMenu(handle));
             menu.reset();
             report(IsMenu(handle));
         }},
        {"image list",
         [](const std::function<void(bool)>& report) {
             // The list holds one 4 by 4 image. Once the list is destroyed, the count query on its
             // old handle no longer gives 1.
             CImageList images(ImageList_Create(4, 4, ILC_COLOR24, 1, 0));
             CBitmap image(CreateBitmap(4, 4, 1, 32, nullptr));
             HIMAGELIST handle = images.get();
             ImageList_Add(handle, image.get(), nullptr);
             report(ImageList_GetImageCount(handle) == 1);
             images.reset();
             report(ImageList_GetImageCount(handle) == 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> alive;
        c.run([&alive](bool isAlive) { alive.push_back(isAlive); });
        // Each owner must report exactly this: alive before its reset, gone after it.
        EXPECT_EQ(alive, (std::vector<bool>{true, false}));
    }
}

} // namespace
