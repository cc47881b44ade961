// Printing into enhanced metafiles, one per page: the page count, the footer's numbering, every
// data row on exactly one page, and the message when there is no printer.
#include "GridHost.h"

#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Enumeration callback. For each ExtTextOutW record it appends the record's string to the vector
// whose address comes in param, and it ignores every other record type. It returns 1, so
// enumeration goes on through all the records.
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM param) {
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        // offString is a byte offset from the start of the record, so the pointer arithmetic is
        // done on bytes before the cast to wide characters.
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) +
                                                             text->emrtext.offString);
        reinterpret_cast<std::vector<std::wstring>*>(param)->emplace_back(chars,
                                                                          text->emrtext.nChars);
    }
    return 1;
}

// The strings an enhanced metafile draws.
std::vector<std::wstring> TextsOf(HENHMETAFILE metafile) {
    std::vector<std::wstring> texts;
    // The callback never plays the records, so no device context or frame is passed.
    EnumEnhMetaFile(nullptr, metafile, &CollectText, &texts, nullptr);
    return texts;
}

// Prints every page of the grid into its own metafile; the texts of each page.
std::vector<std::vector<std::wstring>> PrintPages(CGridCtrl& grid, int& maxPage) {
    // A probe metafile lets OnBeginPrinting count the pages, and the probe is then discarded. Each
    // page is then printed into a fresh metafile with currentPage set. The frame is given in
    // hundredths of a millimetre: 210 × 297 mm.
    HDC screen = GetDC(nullptr);
    const RECT a4{0, 0, 21000, 29700};
    HDC probe = CreateEnhMetaFileW(screen, nullptr, &a4, L"Tavik\0grid\0");
    CGridCtrl::PrintInfo info;
    grid.OnBeginPrinting(probe, info);
    DeleteEnhMetaFile(CloseEnhMetaFile(probe));
    maxPage = info.maxPage;
    std::vector<std::vector<std::wstring>> pages;
    for (int page = 1; page <= info.maxPage; ++page) {
        HDC dc = CreateEnhMetaFileW(screen, nullptr, &a4, L"Tavik\0grid\0");
        // The same info is used for every page, so whatever OnBeginPrinting stored in it reaches
        // each OnPrint call.
        info.currentPage = page;
        grid.OnPrint(dc, info);
        HENHMETAFILE metafile = CloseEnhMetaFile(dc);
        pages.push_back(TextsOf(metafile));
        DeleteEnhMetaFile(metafile);
    }
    // The end call gets a null device context, since every page's metafile is already closed.
    grid.OnEndPrinting(nullptr, info);
    ReleaseDC(nullptr, screen);
    return pages;
}

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// Four rows fit on one page. That page must carry the footer, the window's title and a data text
// such as r3c2.
TEST(GridPrint, RowsThatFitGiveOnePageNumberedOneOfOne) {
    CGridHost host(4, 3);
    host.FillCells();
    int maxPage = 0;
    const auto pages = PrintPages(host.Grid(), maxPage);
    EXPECT_EQ(maxPage, 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Contains(pages[0], L"Page 1 of 1"));
    EXPECT_TRUE(Contains(pages[0], L"Grid host")); // the window's title heads the page
    EXPECT_TRUE(Contains(pages[0], L"r3c2"));
}

// The expected count of 300 means 300 data rows under one heading row. Each page is checked for
// its own footer, for the repeated heading, and for the column-1 texts it prints.
TEST(GridPrint, ManyRowsSplitIntoPagesEachRowOnExactlyOne) {
    CGridHost host(301, 4);
    host.FillCells();
    int maxPage = 0;
    const auto pages = PrintPages(host.Grid(), maxPage);
    ASSERT_GT(maxPage, 1);
    std::map<std::wstring, int> printed;
    for (int page = 0; page < maxPage; ++page) {
        const std::wstring footer =
            L"Page " + std::to_wstring(page + 1) + L" of " + std::to_wstring(maxPage);
        EXPECT_TRUE(Contains(pages[static_cast<size_t>(page)], footer)) << page;
        // The headings repeat on every page.
        EXPECT_TRUE(Contains(pages[static_cast<size_t>(page)], L"C2")) << page;
        for (const std::wstring& text : pages[static_cast<size_t>(page)]) {
            // Column-1 data texts start with a lower-case r and end in c1, which leaves out
            // headings such as C2.
            if (text.size() > 1 && text[0] == L'r' && text.ends_with(L"c1")) {
                printed[text]++;
            }
        }
    }
    // 300 distinct texts means every row was printed at least once. A count of 1 for each means no
    // row is printed again after a page break.
    EXPECT_EQ(printed.size(), 300u);
    for (const auto& [text, count] : printed) {
        EXPECT_EQ(count, 1) << std::string(text.begin(), text.end());
    }
}

// Row 2, at 5000 units high, pushes the page count to 3. Row 1 prints on the first page and row 3
// on the last, so the tall row fills the page between them.
TEST(GridPrint, ATallRowStartsAPageOfItsOwn) {
    CGridHost host(4, 3);
    host.FillCells();
    host.Grid().SetRowHeight(2, 5000);
    int maxPage = 0;
    const auto pages = PrintPages(host.Grid(), maxPage);
    EXPECT_EQ(maxPage, 3);
    EXPECT_TRUE(Contains(pages[0], L"r1c1"));
    EXPECT_TRUE(Contains(pages[2], L"r3c1"));
}

// With no printer, Print returns false and shows exactly one message box, and that box mentions a
// printer.
TEST(GridPrint, WithoutAPrinterThePrintCommandSaysSo) {
    CGridHost host(4, 3);
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(host.Grid().Print());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find(L"printer"), std::wstring::npos);
}
