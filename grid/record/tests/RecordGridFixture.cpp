/*
 * Supplies the record-grid tests with the shipped phone database's field lists, texts loaded from
 * language resource libraries, the sample phone's phone-book records read from XML, and a host
 * window holding one themed grid. The database is loaded on the first ShippedFieldList call and
 * kept for the rest of the process. The English lookup is also built once. RecordGridHost creates
 * a top-level window and stores its own pointer in the window's user data, so HostProc can log
 * every grid WM_NOTIFY into notes. It then creates the grid over the client area.
 * SaveWindowPicture copies the screen pixels under a window into a BMP file.
 */
#include "RecordGridFixture.h"

#include "PhoneDatabase.h"
#include "StringUtil.h"
#include "XmlDocument.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr wchar_t kHostClass[] = L"TavikRecordGridHost";
constexpr int kStringBufferSize = 512;
constexpr std::wstring_view kPhoneBookStorage = L"PB/ME";

} // namespace

RecFieldList ShippedFieldList(StorageIndex storage) {
    // The static initializer runs once, on the first call; the database is never deleted, so every
    // later call reads the same loaded instance. The load callback returns 0 when the copy
    // succeeds and 1 when it fails.
    static CPhoneDatabase* database = [] {
        auto* loaded = new CPhoneDatabase;
        // The plain database text stands in for the coded file: "decoding" copies it.
        loaded->Load(TAVIK_PHONE_DATABASE_XML,
                     [](const std::wstring& coded, const std::wstring& plain) {
                         return CopyFileW(coded.c_str(), plain.c_str(), FALSE) ? 0 : 1;
                     });
        return loaded;
    }();
    return database->GetFieldList(storage);
}

RecordTextLookup LanguageTexts(const std::wstring& library) {
    // Loaded as a data file, so only its resources are used and none of its code runs. The module
    // is never freed, which keeps the returned lookup usable. If loading fails, module is null and
    // every id yields an empty string.
    const HMODULE module = LoadLibraryExW(
        (std::wstring(TAVIK_DIST_DIR) + L"\\Lang\\" + library).c_str(), nullptr,
        LOAD_LIBRARY_AS_DATAFILE);
    return [module](int id) {
        wchar_t buffer[kStringBufferSize] = {};
        // LoadStringW returns the number of characters copied, or 0 for an id with no string.
        // Texts longer than 511 characters are cut to fit the buffer with its terminator.
        const int length = module ? LoadStringW(module, static_cast<UINT>(id), buffer,
                                                kStringBufferSize)
                                  : 0;
        return std::wstring(buffer, static_cast<size_t>(length > 0 ? length : 0));
    };
}

RecordTextLookup EnglishTexts() {
    // Built once; each call returns a copy of the same function holding the same module.
    static const RecordTextLookup english = LanguageTexts(L"English.dll");
    return english;
}

RecordList SamplePhoneBook() {
    RecordList records;
    CXmlDocument sample;
    // A sample file that fails to load, or that has no /PhoneSim element, gives an empty list.
    if (!sample.Load(TAVIK_SAMPLE_PHONE_XML) || !sample.SeekPath(L"/PhoneSim")) {
        return records;
    }
    sample.EnterElement();
    // Storages are scanned in order, and only the first one named PB/ME is read; the break after
    // it skips any later ones.
    while (sample.FindElement(L"Storage")) {
        const std::wstring name = sample.GetAttrib(L"Name");
        if (std::wstring_view(name) != kPhoneBookStorage) {
            continue;
        }
        sample.EnterElement();
        while (sample.FindElement(L"Record")) {
            RecValue record;
            sample.EnterElement();
            while (sample.FindElement(L"Field")) {
                record.SetValue(ParseDecimal(sample.GetAttrib(L"Id")), sample.GetData());
            }
            sample.LeaveElement();
            // Set after the fields, so the Index attribute overwrites any field whose Id is 0.
            record.SetValue(0, sample.GetAttrib(L"Index"));
            records.push_back(record);
        }
        break;
    }
    return records;
}

// Cycles through the sample, appending k+1 to field 1. With 3 sample records and count 5, the
// results are copies of records 0,1,2,0,1 with suffixes 1 to 5. An empty sample gives an empty
// list for any count.
RecordList ManyPhoneBookRecords(int count) {
    const RecordList sample = SamplePhoneBook();
    RecordList records;
    auto next = sample.begin();
    for (int k = 0; k < count && !sample.empty(); ++k) {
        RecValue record = *next;
        record.SetValue(1, FormatString(L"%s %d", record.GetValue(1).c_str(), k + 1));
        records.push_back(record);
        next = std::next(next) == sample.end() ? sample.begin() : std::next(next);
    }
    return records;
}

RecordGridHost::RecordGridHost(SIZE size) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kHostClass;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    // Later hosts find the class already registered; the result is not checked, and creation uses
    // the existing class.
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, kHostClass, L"Record grid", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                              0, size.cx, size.cy, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    // The pointer is stored only after creation, so messages sent during CreateWindowExW find no
    // host and go to DefWindowProcW; this is why HostProc checks host.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    RECT client{};
    GetClientRect(window_, &client);
    grid_ = std::make_unique<CThemeGridCtrl>();
    // Created as a child with id kGridId, sized to the client area as it is at this point.
    grid_->Create(client, window_, kGridId);
    Pump();
}

RecordGridHost::~RecordGridHost() {
    grid_->DestroyWindow();
    DestroyWindow(window_);
    Pump();
}

// Dispatches every message waiting for the thread, timers and other windows included, and returns
// as soon as the queue is empty, without waiting.
void RecordGridHost::Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

LRESULT CALLBACK RecordGridHost::HostProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
    auto* host = reinterpret_cast<RecordGridHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NOTIFY && host) {
        // Each WM_NOTIFY's lParam is read as a GridNotify_s, and only its code, row and column are
        // kept.
        const auto* notify = reinterpret_cast<const GridNotify_s*>(lParam);
        host->notes.push_back({notify->hdr.code, notify->iRow, notify->iColumn});
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void SaveWindowPicture(HWND window, const std::wstring& path) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height makes the rows bottom-up, as a BMP file stores them.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, picture);
    // Copies from the screen, not from the window, so whatever covers the window on screen is
    // captured too.
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    // Each row is padded to a multiple of 4 bytes: a width of 101 pixels needs 303 bytes and takes
    // 304.
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    const DWORD imageBytes = stride * static_cast<DWORD>(height);
    // A 24-bit image has no palette, so the pixels start right after the two headers.
    const DWORD headerBytes = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfSize = headerBytes + imageBytes;
    file.bfOffBits = headerBytes;
    // If the file cannot be opened, nothing is written, but the GDI objects below are still
    // released.
    if (FILE* out = _wfopen(path.c_str(), L"wb")) {
        fwrite(&file, sizeof(file), 1, out);
        fwrite(&info.bmiHeader, sizeof(BITMAPINFOHEADER), 1, out);
        fwrite(bits, imageBytes, 1, out);
        fclose(out);
    }
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

