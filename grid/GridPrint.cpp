// Printing: a header, the fixed rows and columns repeated on every page, the data rows split into
// pages by height (and, printing at screen scale, the columns by width), and a footer with the page
// number and the date.
#include "GridCtrl.h"
#include "GridPrintState.h"
#include "PrintLayout.h"

#include "ui/Gdi.h"
#include "ui/MessageBox.h"

#include <winspool.h>

#include <ctime>

namespace {

// Text measured once per print cycle in OnBeginPrinting; its extent width divided by
// kCharSampleLength gives the average character width that the left and right margins are counted
// in.
constexpr wchar_t kCharSample[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
constexpr int kCharSampleLength = 52;
constexpr UINT kAppTitleStringId = 0xE000;
constexpr wchar_t kNoPrinterText[] =
    L"No printer is installed. Install a printer in the system's settings, then print again.";
constexpr wchar_t kPrinterFailedText[] = L"The printer could not be opened. Nothing was printed.";
// Indexes into printMargins_, in the same order as the arguments of SetPrintMarginInfo; left and
// right count average character widths, while header, footer and gap count character heights.
enum Margin { kHeader, kFooter, kLeft, kRight, kTop, kBottom, kGap };

HFONT MakePrinterFont(int weight) {
    // A negative height asks for a character height of 10 logical units in whatever mapping mode
    // the DC has when the font is used.
    return CreateFontW(-10, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"Arial");
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// Starts at the parent, not at the window itself, and returns the first ancestor title that is not
// empty, cut to 255 characters; the result is empty when no ancestor has text.
std::wstring NearestWindowText(HWND window) {
    for (HWND ancestor = GetParent(window); ancestor; ancestor = GetParent(ancestor)) {
        wchar_t text[256] = {};
        if (GetWindowTextW(ancestor, text, 256) > 0) {
            return text;
        }
    }
    return {};
}

void DrawBold(HDC dc, const std::wstring& text, RECT rect, UINT format) {
    if (!text.empty()) {
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    }
}

} // namespace

void CGridCtrl::SetPrintMarginInfo(int header, int footer, int left, int right, int top,
                                   int bottom, int gap) {
    // A negative argument keeps the margin already set, so a caller can change one margin by
    // passing -1 for the others.
    const int values[] = {header, footer, left, right, top, bottom, gap};
    for (int i = 0; i < 7; ++i) {
        if (values[i] >= 0) {
            printMargins_[i] = values[i];
        }
    }
}

// Computes everything OnPrint needs into a fresh PrintState, and the page count into info; on an
// early return print_ is left as it was.
void CGridCtrl::OnBeginPrinting(HDC dc, PrintInfo& info) {
    HWND window = GetSafeHwnd();
    if (!dc || !window) {
        return;
    }
    HDC screen = GetDC(window);
    if (!screen) {
        return;
    }
    print_ = std::make_unique<PrintState>();
    PrintState& print = *print_;
    const int printerPpiX = GetDeviceCaps(dc, LOGPIXELSX);
    const int printerPpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const int screenPpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int screenPpiY = GetDeviceCaps(screen, LOGPIXELSY);
    print.font.reset(MakePrinterFont(FW_NORMAL));
    {
        CSelectObject font(dc, print.font.get());
        // Measured with the print font selected; charSize.cy stays the line height, while cx is
        // turned into a per-character average on the next line.
        GetTextExtentPoint32W(dc, kCharSample, kCharSampleLength, &print.charSize);
        print.charSize.cx /= kCharSampleLength;
    }
    const int sideMargins = (printMargins_[kLeft] + printMargins_[kRight]) * print.charSize.cx;
    print.paper = {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    if (wysiwygPrinting_) {
        // This is the WYSIWYG page: the paper size in inches times screen pixels per inch, scaled
        // by 3/4. For 4800 printer pixels at 600 per inch and a 96 per inch screen, 96 * 4800 /
        // 600 = 768, and 768 * 3 / 4 = 576 grid pixels across.
        print.logicalPage = {screenPpiX * print.paper.cx / printerPpiX * 3 / 4,
                             screenPpiY * print.paper.cy / printerPpiY * 3 / 4};
    } else {
        // Otherwise the page is as wide as the whole grid plus the side margins, so every column
        // fits on one page, and the height keeps the paper's aspect ratio: a page 1100 wide on
        // 4800 x 6000 paper is 1375 high.
        print.logicalPage.cx = GetVirtualWidth() + sideMargins;
        print.logicalPage.cy = MulDiv(print.logicalPage.cx, print.paper.cy, print.paper.cx);
    }
    // Data rows get what is left after the repeated fixed rows, the header, the footer and two
    // gaps: one below the header and one kept above the footer.
    print.pageHeight = print.logicalPage.cy - GetFixedRowHeight() -
                       (printMargins_[kHeader] + printMargins_[kFooter] + 2 * printMargins_[kGap]) *
                           print.charSize.cy;
    // Heights start at the first data row, so each value in pageStarts counts from fixedRows_,
    // which OnPrint adds back.
    std::vector<int> heights;
    for (int row = fixedRows_; row < rows_; ++row) {
        heights.push_back(GetRowHeight(row));
    }
    print.pageStarts = PrintPageStarts(heights, print.pageHeight);
    print.pageWidth = print.logicalPage.cx - GetFixedColumnWidth() - sideMargins;
    print.multiplier = 1;
    // Only the WYSIWYG page can be narrower than the grid; the other layout keeps multiplier at 1.
    if (wysiwygPrinting_) {
        std::vector<int> widths;
        for (int col = fixedCols_; col < cols_; ++col) {
            widths.push_back(GetColumnWidth(col));
        }
        print.multiplier = static_cast<int>(PrintPageStarts(widths, print.pageWidth).size());
    }
    // Pages run band by band, with each band printed across all its column pages. For example, 3
    // bands with a multiplier of 2 give 6 pages.
    info.maxPage = static_cast<int>(print.pageStarts.size()) * print.multiplier;
    info.currentPage = 1;
    ReleaseDC(window, screen);
}

void CGridCtrl::OnEndPrinting(HDC, PrintInfo&) {
    print_.reset();
}

// Draws grid lines only on a cell's right and bottom edges. firstRow and firstCol add the top and
// left borders one pixel outside the rect, and the one-pixel extension past column 0 and row 0
// joins each line to the neighbour's line.
void CGridCtrl::PrintCellAt(HDC dc, int row, int col, const RECT& rect, bool firstRow,
                            bool firstCol) {
    if (CGridCellBase* cell = GetCell(row, col)) {
        ApplyTheme(cell);
        cell->PrintCell(dc, row, col, rect);
    }
    if (gridLines_ & GVL_HORZ) {
        Line(dc, rect.left - (col > 0 ? 1 : 0), rect.bottom, rect.right, rect.bottom);
        if (firstRow) {
            Line(dc, rect.left - (col > 0 ? 1 : 0), rect.top - 1, rect.right, rect.top - 1);
        }
    }
    if (gridLines_ & GVL_VERT) {
        Line(dc, rect.right, rect.top - (row > 0 ? 1 : 0), rect.right, rect.bottom);
        if (firstCol) {
            Line(dc, rect.left - 1, rect.top - (row > 0 ? 1 : 0), rect.left - 1, rect.bottom);
        }
    }
}

// rect is shared with the caller, and its left edge advances cell by cell. first is cleared after
// the first printed cell, so only that cell of the row gets a left border, even across the two
// calls PrintColumnHeadings makes.
void CGridCtrl::PrintFixedRowCells(int firstCol, int endCol, int row, RECT& rect, HDC dc,
                                   bool& first) {
    const int height = GetRowHeight(row);
    for (int col = firstCol; col < endCol; ++col) {
        const int width = GetColumnWidth(col);
        if (width <= 0) {
            continue;
        }
        // rect.left already includes the fixed columns' width, so the limit adds that width back
        // to pageWidth.
        if (rect.left + width > print_->pageWidth + GetFixedColumnWidth()) {
            break;
        }
        rect.right = rect.left + width - 1;
        rect.bottom = rect.top + height - 1;
        PrintCellAt(dc, row, col, rect, row == 0, first);
        first = false;
        rect.left = rect.right + 1;
    }
}

// Called with the window origin at the top left of the grid area, so y counts down from the first
// fixed row; the fixed columns come first, then the data columns from printCol, which OnPrint sets
// for this page.
void CGridCtrl::PrintColumnHeadings(HDC dc, PrintInfo&) {
    int y = 0;
    for (int row = 0; row < fixedRows_; ++row) {
        if (GetRowHeight(row) <= 0) {
            continue;
        }
        RECT rect{0, y, 0, 0};
        bool first = true;
        if (print_->printCol >= fixedCols_) {
            PrintFixedRowCells(0, fixedCols_, row, rect, dc, first);
        }
        rect.left = GetFixedColumnWidth();
        PrintFixedRowCells(print_->printCol, cols_, row, rect, dc, first);
        y += GetRowHeight(row);
    }
}

// Prints the fixed columns for the rows of the current band, stepping rows with the same break
// rule as OnPrint's data loop so these cells line up with the data rows beside them.
void CGridCtrl::PrintRowButtons(HDC dc, PrintInfo&) {
    int x = 0;
    for (int col = 0; col < fixedCols_; ++col) {
        const int width = GetColumnWidth(col);
        if (width <= 0) {
            continue;
        }
        int y = 0;
        for (int row = print_->printRow; row < rows_; ++row) {
            const int height = GetRowHeight(row);
            if (height <= 0) {
                continue;
            }
            // The first row of a band is printed even if it is taller than the page, so each page
            // moves at least one row on.
            if (y + height > print_->pageHeight && row != print_->printRow) {
                break;
            }
            PrintCellAt(dc, row, col, {x, y, x + width - 1, y + height - 1},
                        row == print_->printRow, col == 0);
            y += height;
        }
        x += width;
    }
}

void CGridCtrl::OnPrint(HDC dc, PrintInfo& info) {
    if (!dc || !print_) {
        return;
    }
    PrintState& print = *print_;
    CSelectObject font(dc, print.font.get());
    // The anisotropic mapping stretches the logical page onto the printer's pixels, so all drawing
    // below is in grid pixels and margins.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, print.logicalPage.cx, print.logicalPage.cy, nullptr);
    SetViewportExtEx(dc, print.paper.cx, print.paper.cy, nullptr);
    const int charWidth = print.charSize.cx;
    const int charHeight = print.charSize.cy;
    const int left = printMargins_[kLeft] * charWidth;
    const int sideMargins = (printMargins_[kLeft] + printMargins_[kRight]) * charWidth;
    const int headerHeight = printMargins_[kHeader] * charHeight;
    const int footerHeight = printMargins_[kFooter] * charHeight;
    const int top = headerHeight + printMargins_[kGap] * charHeight;

    // Each negative window origin moves logical (0, 0) to that offset on the page, so the header,
    // headings, row buttons, data and footer can each draw from (0, 0).
    SetWindowOrgEx(dc, -left, 0, nullptr);
    info.drawRect = {0, 0, print.logicalPage.cx - sideMargins, headerHeight};
    PrintHeader(dc, info);

    // Page numbers start at 1. With a multiplier of 2, page 4 gives band 1 and column page 1, and
    // page 5 gives band 2 and column page 0.
    const int band = (info.currentPage - 1) / print.multiplier;
    const int columnPage = (info.currentPage - 1) % print.multiplier;
    print.printRow = fixedRows_ + print.pageStarts[static_cast<size_t>(band)];
    print.printCol = fixedCols_;
    // Skips the earlier column pages by repeating the fill rule: take columns while their sum fits
    // pageWidth, and always take at least one. With pageWidth 500 and widths 300, 300, 300, column
    // page 1 starts at fixedCols_ + 1.
    for (int i = 0; i < columnPage; ++i) {
        int sum = 0;
        int col = print.printCol;
        while (col < cols_ && (sum + GetColumnWidth(col) <= print.pageWidth || col == print.printCol)) {
            sum += GetColumnWidth(col);
            ++col;
        }
        print.printCol = col;
    }
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    SetWindowOrgEx(dc, -left, -top, nullptr);
    PrintColumnHeadings(dc, info);
    SetWindowOrgEx(dc, -left, -(top + fixedHeight), nullptr);
    PrintRowButtons(dc, info);

    SetWindowOrgEx(dc, -(left + fixedWidth), -(top + fixedHeight), nullptr);
    int y = 0;
    for (int row = print.printRow; row < rows_; ++row) {
        const int height = GetRowHeight(row);
        if (height <= 0) {
            continue;
        }
        // Uses the same rule as PrintRowButtons; the two must agree, or fixed cells and data cells
        // would fall out of line.
        if (y + height > print.pageHeight && row != print.printRow) {
            break;
        }
        int x = 0;
        for (int col = print.printCol; col < cols_; ++col) {
            const int width = GetColumnWidth(col);
            if (width <= 0) {
                continue;
            }
            // The first column of the page is printed even if it is wider than pageWidth, which
            // matches the skip loop above, so every column falls on some page.
            if (x + width > print.pageWidth && col != print.printCol) {
                break;
            }
            PrintCellAt(dc, row, col, {x, y, x + width - 1, y + height - 1},
                        row == print.printRow, col == print.printCol);
            x += width;
        }
        y += height;
    }

    // Places the footer's top footerHeight above the bottom of the logical page.
    SetWindowOrgEx(dc, -left, -(print.logicalPage.cy - footerHeight), nullptr);
    info.drawRect = {0, 0, print.logicalPage.cx - sideMargins, footerHeight};
    PrintFooter(dc, info);
    // Resets the origin, so the next page starts from an unshifted window origin.
    SetWindowOrgEx(dc, 0, 0, nullptr);
}

// Draws, in bold over the header rect that OnPrint sets, the nearest ancestor's title centred and
// the kAppTitleStringId string resource at the right, then underlines the header.
void CGridCtrl::PrintHeader(HDC dc, PrintInfo& info) {
    const std::wstring title = NearestWindowText(GetSafeHwnd());
    wchar_t appTitle[256] = {};
    LoadStringW(GetModuleHandleW(nullptr), kAppTitleStringId, appTitle, 256);
    CFont bold(MakePrinterFont(FW_BOLD));
    CSelectObject font(dc, bold.get());
    SetBkMode(dc, TRANSPARENT);
    DrawBold(dc, title, info.drawRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    DrawBold(dc, appTitle, info.drawRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    CSelectObject pen(dc, GetStockObject(BLACK_PEN));
    Line(dc, info.drawRect.left, info.drawRect.bottom, info.drawRect.right, info.drawRect.bottom);
}

// Fills the footer rect: a rule along its top, "Page n of maxPage" at the left and the local date
// and time at the right.
void CGridCtrl::PrintFooter(HDC dc, PrintInfo& info) {
    wchar_t page[64];
    swprintf(page, 64, L"Page %d of %d", info.currentPage, info.maxPage);
    wchar_t date[128] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime can return null; date then stays empty, and DrawBold skips it.
    if (const std::tm* converted = std::localtime(&now)) {
        local = *converted;
        // %c formats the date and time for the C library's current locale.
        wcsftime(date, 128, L"%c", &local);
    }
    {
        // The braces limit this pen selection to the rule, before the bold font is selected.
        CSelectObject pen(dc, GetStockObject(BLACK_PEN));
        Line(dc, info.drawRect.left, info.drawRect.top, info.drawRect.right, info.drawRect.top);
    }
    CFont bold(MakePrinterFont(FW_BOLD));
    CSelectObject font(dc, bold.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawBold(dc, page, info.drawRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    DrawBold(dc, date, info.drawRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// OnPrint depends on the PrintState that OnBeginPrinting builds and OnEndPrinting frees, so the
// calls must keep this order. currentPage is set before each OnPrint because the band, the column
// page and the footer all derive from it.
void CGridCtrl::PrintDocument(HDC dc) {
    PrintInfo info;
    OnBeginPrinting(dc, info);
    for (int page = 1; page <= info.maxPage; ++page) {
        StartPage(dc);
        info.currentPage = page;
        OnPrint(dc, info);
        EndPage(dc);
    }
    OnEndPrinting(dc, info);
}

bool CGridCtrl::Print() {
    DWORD size = 0;
    // The first call, with no buffer, only reports the needed length in characters, including the
    // terminator; a size of 0 is taken to mean there is no default printer.
    GetDefaultPrinterW(nullptr, &size);
    std::wstring printer(size, L'\0');
    if (size == 0 || !GetDefaultPrinterW(printer.data(), &size)) {
        ShowMessageBox(kNoPrinterText, MB_OK | MB_ICONEXCLAMATION, GetSafeHwnd());
        return false;
    }
    // Opens a DC on the default printer through the spooler driver.
    HDC dc = CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, nullptr);
    if (!dc) {
        ShowMessageBox(kPrinterFailedText, MB_OK | MB_ICONEXCLAMATION, GetSafeHwnd());
        return false;
    }
    // title must outlive StartDocW, because document holds only a pointer into it.
    const std::wstring title = NearestWindowText(GetSafeHwnd());
    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = title.c_str();
    // Only a started job gets pages and EndDoc. The DC is deleted either way, and the return value
    // says whether printing started.
    const bool started = StartDocW(dc, &document) > 0;
    if (started) {
        PrintDocument(dc);
        EndDoc(dc);
    } else {
        ShowMessageBox(kPrinterFailedText, MB_OK | MB_ICONEXCLAMATION, GetSafeHwnd());
    }
    DeleteDC(dc);
    return started;
}
