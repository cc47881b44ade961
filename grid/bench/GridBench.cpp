// Grid benchmark: fills a grid of 2,000 rows x 12 columns with text and paints it whole, then
// pages it down to the end, and prints the times.
//
//     grid_bench.exe            run and exit
//     grid_bench.exe --hold 8   keep the window on screen 8 seconds afterwards (for a screenshot)
#include "GridCtrl.h"
#include "SpecialCells.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Data sizes only: the grid gets one more row for the headings and one more column for row
// numbers.
constexpr int kRows = 2000;
constexpr int kColumns = 12;
constexpr wchar_t kHostClass[] = L"TavikGridBench";

const wchar_t* const kHeadings[kColumns] = {L"Name",   L"Mobile", L"Home",    L"Work",
                                            L"Fax",    L"E-mail", L"Company", L"Street",
                                            L"City",   L"Birthday", L"Group", L"Note"};
// CellText picks the first name by row % 10 and the last by (row / 10) % 10, so the name pairs
// repeat every 100 rows.
const wchar_t* const kFirstNames[] = {L"Anna", L"Ben", L"Clara", L"David", L"Eva", L"Farid",
                                      L"Greta", L"Hugo", L"Ines", L"Jonas"};
const wchar_t* const kLastNames[] = {L"Meyer", L"Okafor", L"Lindqvist", L"Rossi", L"Novak",
                                     L"Schmidt", L"Dubois", L"Tanaka", L"Silva", L"Berg"};

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// col is a 1-based data column; the default case indexes kHeadings[col - 1], so col must be 1 to
// 12. For example, row 23, col 2 gives David Lindqvist's number 1000000 + 851, that is "+49 170
// 1000851", and col 10 gives "24/12/83".
std::wstring CellText(int row, int col) {
    const wchar_t* first = kFirstNames[row % 10];
    const wchar_t* last = kLastNames[(row / 10) % 10];
    const std::wstring number = std::to_wstring(1000000 + row * 37);
    switch (col) {
    case 1:
        return std::wstring(first) + L" " + last;
    case 2:
        return L"+49 170 " + number;
    case 3:
        return L"+49 30 " + number;
    case 6:
        return std::wstring(first) + L"." + last + L"@example.org";
    case 10:
        return std::to_wstring(1 + row % 28) + L"/" + std::to_wstring(1 + row % 12) + L"/8" +
               std::to_wstring(row % 10);
    default:
        return std::wstring(kHeadings[col - 1]) + L" " + std::to_wstring(row);
    }
}

// The grid's own drawing of the page on show, into a memory bitmap: what a scroll costs without
// the window system's part.
double PageDrawMilliseconds(CGridCtrl& grid) {
    // The time reported is the average of these rounds.
    constexpr int kRounds = 20;
    RECT client;
    GetClientRect(grid.GetSafeHwnd(), &client);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap matches the grid's client size, so each round draws exactly the visible page.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        grid.OnDraw(memory);
    }
    const double each = MillisecondsSince(start) / kRounds;
    // The old object goes back into the DC first, since a bitmap still selected into a DC cannot
    // be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return each;
}

// Drains the queue without waiting, so it returns at once when nothing is pending.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // "--hold 8" gives 8; any other first argument, a missing count or a non-numeric count gives
    // 0.
    const int holdSeconds = argc > 2 && std::wstring(argv[1]) == L"--hold" ? _wtoi(argv[2]) : 0;
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHostClass;
    RegisterClassW(&wc);
    HWND host = CreateWindowExW(0, kHostClass, L"Tavik - Phone book", WS_OVERLAPPEDWINDOW, 0, 0,
                                900, 560, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(host, SW_SHOW);
    RECT client;
    GetClientRect(host, &client);
    // The host's pending messages, such as its first paint, run before the grid is built.
    Pump();

    CGridCtrl grid;
    grid.Create(client, host, 1);
    GridTheme_s theme;
    theme.OwnerDraw = 1;
    theme.HeaderFrom = {250, 250, 252};
    theme.HeaderTo = {214, 222, 236};
    theme.HighlightFrom = {190, 212, 246};
    theme.HighlightTo = {150, 182, 232};
    theme.HeaderFont = {L"DejaVu Sans", -12, FW_BOLD, 0};
    theme.CellFont = {L"DejaVu Sans", -12, FW_NORMAL, 0};
    grid.SetTheme(theme);

    const Clock::time_point fillStart = Clock::now();
    // Redraw stays off while 26,000 texts go in; turning it back on is counted in the fill time.
    grid.SetRedraw(false);
    // One extra column for the row numbers and one extra row for the headings, both made fixed.
    grid.SetColumnCount(kColumns + 1);
    grid.SetRowCount(kRows + 1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int col = 1; col <= kColumns; ++col) {
        grid.SetItemText(0, col, kHeadings[col - 1]);
    }
    for (int row = 1; row <= kRows; ++row) {
        grid.SetItemText(row, 0, std::to_wstring(row));
        for (int col = 1; col <= kColumns; ++col) {
            grid.SetItemText(row, col, CellText(row, col));
        }
    }
    grid.SetColumnWidth(0, 48);
    grid.SetColumnWidth(1, 130);
    grid.SetColumnWidth(2, 140);
    grid.SetColumnWidth(3, 130);
    grid.SetColumnWidth(6, 190);
    grid.SetRedraw(true, true);
    const double fillMs = MillisecondsSince(fillStart);
    const Clock::time_point paintStart = Clock::now();
    // RDW_UPDATENOW paints before returning, so paintMs covers the whole first paint.
    RedrawWindow(grid.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const double paintMs = MillisecondsSince(paintStart);

    int pages = 0;
    const Clock::time_point scrollStart = Clock::now();
    int before = -1;
    // The loop ends only after a page-down that no longer moves the position, so pages includes
    // that last, empty step.
    while (grid.GetScrollPos32(SB_VERT) != before) {
        before = grid.GetScrollPos32(SB_VERT);
        SendMessageW(grid.GetSafeHwnd(), WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(grid.GetSafeHwnd());
        ++pages;
    }
    const double scrollMs = MillisecondsSince(scrollStart);
    // Measured after the scroll, so it draws the last page.
    const double drawMs = PageDrawMilliseconds(grid);
    // A selection and focus near the end give the held window something to show.
    grid.SetSelectedRange(kRows - 3, 2, kRows - 1, 4);
    grid.SetFocusCell(kRows - 1, 4);
    UpdateWindow(grid.GetSafeHwnd());

    std::printf("grid %d rows x %d columns\n", kRows, kColumns);
    std::printf("fill: %.1f ms, first full paint: %.1f ms, fill + paint: %.1f ms (aim < 200)\n",
                fillMs, paintMs, fillMs + paintMs);
    std::printf("scroll to the end: %d pages in %.1f ms, %.2f ms per page (aim < 16)\n", pages,
                scrollMs, scrollMs / pages);
    std::printf("of which drawing one page off-screen: %.2f ms\n", drawMs);
    std::fflush(stdout);

    const Clock::time_point holdStart = Clock::now();
    // With holdSeconds 0, the loop never runs and the program exits at once.
    while (MillisecondsSince(holdStart) < holdSeconds * 1000.0) {
        Pump();
        Sleep(20);
    }
    return 0;
}
