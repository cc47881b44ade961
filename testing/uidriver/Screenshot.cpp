// Pictures of windows for people (UiDriver.h: SaveScreenshot). Test programs share one display,
// so what the screen shows of a window may be another program's window over it: such a window is
// moved below it first. The screen then takes a moment to show the change (Wine copies a window's
// pixels to the display after it has painted, and on a slow machine that takes seconds), so the
// picture is the first one that the screen gives twice in a row and that shows the window: the
// display shows black where nothing has reached it yet, and our windows have no black areas.
#include "UiDriver.h"

#include "DriverSteps.h"
#include "ScreenPicture.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <filesystem>
#include <functional>
#include <memory>

using Microsoft::WRL::ComPtr;

namespace uidriver {
namespace {

BOOL CALLBACK FindUnpaintedChild(HWND child, LPARAM found) {
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

// True while the window or one of its visible children still has something to paint.
bool HasPendingPaint(HWND window) {
    bool pending = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    if (!pending) {
        EnumChildWindows(window, FindUnpaintedChild, reinterpret_cast<LPARAM>(&pending));
    }
    return pending;
}

// WaitUntil, except that a window of the calling thread gets its messages meanwhile: only
// through them can it paint and reach the screen.
bool WaitForWindow(HWND window, const std::function<bool()>& condition, DWORD timeoutMs) {
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        return WaitUntil(condition, timeoutMs);
    }
    return WaitUntil(
        [&] {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            return condition();
        },
        timeoutMs);
}

// True when a shown top-level window of another program lies above the window's top-level
// window and over part of the area. The program's own windows above it (its menus, tool tips and
// message boxes) belong in its picture.
bool CoveredByAnotherProgram(HWND window, const RECT& area) {
    HWND top = GetAncestor(window, GA_ROOT);
    const DWORD program = ProcessOf(top);
    for (HWND above = GetWindow(top, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
        RECT bounds{};
        RECT overlap{};
        if (IsWindowVisible(above) && ProcessOf(above) != program &&
            GetWindowRect(above, &bounds) && IntersectRect(&overlap, &bounds, &area)) {
            return true;
        }
    }
    return false;
}

// Raises the window's top-level window without activating it; its own popups go with it and
// stay above it. The window paints itself anew, so that the screen shows it again at once.
void BringAboveOtherPrograms(HWND window) {
    HWND top = GetAncestor(window, GA_ROOT);
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// The bitmap as a PNG file, through the system's imaging codecs.
bool WritePng(HBITMAP bitmap, const std::wstring& path) {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory)))) {
        return false;
    }
    ComPtr<IWICBitmap> source;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    UINT width = 0;
    UINT height = 0;
    return SUCCEEDED(
               factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha, &source)) &&
           SUCCEEDED(source->GetSize(&width, &height)) &&
           SUCCEEDED(factory->CreateStream(&stream)) &&
           SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
           SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
           SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(width, height)) &&
           SUCCEEDED(frame->WriteSource(source.Get(), nullptr)) && SUCCEEDED(frame->Commit()) &&
           SUCCEEDED(encoder->Commit());
}

} // namespace

bool SaveScreenshot(HWND window, const std::wstring& pngPath) {
    // A window shown a moment ago may not have painted yet; what it shows then is not its look.
    WaitForWindow(
        window, [window] { return !HasPendingPaint(window); }, kAnswerMs);
    RECT bounds{};
    if (!GetWindowRect(window, &bounds)) {
        return false;
    }
    auto picture = std::make_unique<CScreenPicture>(bounds);
    WaitForWindow(
        window,
        [&] {
            if (CoveredByAnotherProgram(window, bounds)) {
                BringAboveOtherPrograms(window);
                // The picture shows the other window, and so may the screen for a while after the
                // window came on top: the two pictures that settle it are both taken after that.
                picture.reset();
                return false;
            }
            if (HasPendingPaint(window)) {
                return false;
            }
            auto next = std::make_unique<CScreenPicture>(bounds);
            const bool settled = picture && next->SameAs(*picture) && next->ShowsAWindow();
            picture = std::move(next);
            return settled;
        },
        kAnswerMs);
    if (!picture) { // the deadline passed with the window still covered: the screen as it is
        picture = std::make_unique<CScreenPicture>(bounds);
    }
    std::error_code folderProblem; // shows as a failed write
    std::filesystem::create_directories(std::filesystem::path(pngPath).parent_path(),
                                        folderProblem);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool written = picture->Captured() && WritePng(picture->Get(), pngPath);
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return written;
}

} // namespace uidriver
