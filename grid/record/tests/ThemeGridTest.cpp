// The themed record grid takes its look only from a fragment with OwnerDraw 1; the shipped theme
// gives every record editor's grid key; the sample phone book in the shipped theme.
#include "RecordGridFixture.h"
#include "ThemeDatabase.h"

#include <gtest/gtest.h>

namespace {

// The highlight's start colour gives no blue, and each font sets its face, size, weight and
// italic.
constexpr wchar_t kFullFragment[] =
    L"<ControlStyle OwnerDraw=\"1\">"
    L"<HeaderColour FromR=\"1\" FromG=\"2\" FromB=\"3\" ToR=\"4\" ToG=\"5\" ToB=\"6\"/>"
    L"<HighlightColour FromR=\"7\" FromG=\"8\" ToR=\"10\" ToG=\"11\" ToB=\"12\"/>"
    L"<HeaderFont Name=\"Tahoma\" Size=\"14\" Weight=\"700\" Italic=\"0\"/>"
    L"<CellFont Name=\"Verdana\" Size=\"13\" Weight=\"400\" Italic=\"1\"/>"
    L"</ControlStyle>";

} // namespace

// Neither a missing OwnerDraw, "0", nor an empty value may take any setting, even the header red
// of 9 the first two give; the same grid then takes every setting of the full fragment.
TEST(ThemeGrid, OnlyOwnerDrawFragmentsChangeTheLook) {
    RecordGridHost host;
    CThemeGridCtrl& grid = host.Grid();
    for (const wchar_t* fragment :
         {L"<ControlStyle><HeaderColour FromR=\"9\"/></ControlStyle>",
          L"<ControlStyle OwnerDraw=\"0\"><HeaderColour FromR=\"9\"/></ControlStyle>",
          L"<ControlStyle OwnerDraw=\"\"/>"}) {
        grid.LoadTheme(fragment);
        EXPECT_EQ(grid.GetTheme().OwnerDraw, 0);
        EXPECT_EQ(grid.GetTheme().HeaderFrom.Red, 0);
    }
    grid.LoadTheme(kFullFragment);
    const GridTheme_s& theme = grid.GetTheme();
    EXPECT_EQ(theme.OwnerDraw, 1);
    EXPECT_EQ(theme.HeaderFrom.ToColour(), RGB(1, 2, 3));
    EXPECT_EQ(theme.HeaderTo.ToColour(), RGB(4, 5, 6));
    // The missing blue of the highlight's start reads 0.
    EXPECT_EQ(theme.HighlightFrom.ToColour(), RGB(7, 8, 0));
    EXPECT_EQ(theme.HighlightTo.ToColour(), RGB(10, 11, 12));
    EXPECT_EQ(theme.HeaderFont.Face, L"Tahoma");
    EXPECT_EQ(theme.HeaderFont.Weight, 700);
    EXPECT_EQ(theme.CellFont.Face, L"Verdana");
    EXPECT_EQ(theme.CellFont.Size, 13);
    EXPECT_EQ(theme.CellFont.Italic, 1);
}

// A fresh host per key keeps one key's look from carrying into the next; each fragment must turn
// owner drawing on and name a cell font face.
TEST(ThemeGrid, ShippedThemeGivesEveryGridKey) {
    CThemeDatabase database;
    ASSERT_TRUE(database.Load(TAVIK_THEME_DB_XML, L""));
    for (const wchar_t* key : {L"PbEditorDlg/GridData", L"SmsEditorDlg/GridData",
                               L"CldEditorDlg/GridData", L"TdlEditorDlg/GridData",
                               L"NpEditorDlg/GridData", L"General/GridData"}) {
        // Each wide character is narrowed one by one for the trace, which keeps the plain ASCII
        // keys readable.
        SCOPED_TRACE(testing::Message() << std::string(key, key + wcslen(key)));
        std::wstring fragment;
        S_XmlNodeTag position;
        ASSERT_TRUE(database.GetControlStyle(key, fragment, position));
        RecordGridHost host;
        host.Grid().LoadTheme(fragment);
        EXPECT_EQ(host.Grid().GetTheme().OwnerDraw, 1);
        EXPECT_FALSE(host.Grid().GetTheme().CellFont.Face.empty());
    }
}

// Every record editor's column titles read whole in the font its grid draws them in: the
// shipped theme's header font, or the plain one of the call history's unthemed grid.
TEST(ThemeGrid, ShippedColumnTitlesFitTheirColumns) {
    CThemeDatabase database;
    ASSERT_TRUE(database.Load(TAVIK_THEME_DB_XML, L""));
    // The call history's missed-call grid is left with its default look, so its titles are
    // measured in the plain font.
    const struct {
        StorageIndex storage;
        const wchar_t* themeKey; // null: no theme
    } grids[] = {
        {kStoragePbMe, L"PbEditorDlg/GridData"},   {kStoragePbSim1, L"PbEditorDlg/GridData"},
        {kStorageSmsMe, L"SmsEditorDlg/GridData"}, {kStorageChMissed, nullptr},
        {kStorageCalendar, L"CldEditorDlg/GridData"}, {kStorageTodo, L"TdlEditorDlg/GridData"},
        {kStorageNotepad, L"NpEditorDlg/GridData"},
    };
    for (const auto& g : grids) {
        SCOPED_TRACE(testing::Message() << "storage " << g.storage);
        RecordGridHost host;
        CThemeGridCtrl& grid = host.Grid();
        if (g.themeKey) {
            std::wstring fragment;
            S_XmlNodeTag position;
            ASSERT_TRUE(database.GetControlStyle(g.themeKey, fragment, position));
            grid.LoadTheme(fragment);
        }
        grid.SetTextLookup(EnglishTexts());
        RecFieldList fields = ShippedFieldList(g.storage);
        grid.SetFieldColumns(fields);
        // Column 0 holds row numbers and is skipped; each title's width in its header cell's font
        // must not exceed its column's width.
        for (int col = 1; col < grid.GetColumnCount(); ++col) {
            const std::wstring title = grid.GetItemText(0, col);
            EXPECT_LE(grid.GetCell(0, col)->GetTextExtent(&title, nullptr).cx,
                      grid.GetColumnWidth(col))
                << std::string(title.begin(), title.end());
        }
    }
}

// The first row shows the first sample record, field 8's column shows its kind, and the last row's
// number equals the record count; the window is then painted and saved as a picture.
TEST(ThemeGrid, SamplePhoneBookInTheShippedTheme) {
    CThemeDatabase database;
    ASSERT_TRUE(database.Load(TAVIK_THEME_DB_XML, L""));
    std::wstring fragment;
    S_XmlNodeTag position;
    ASSERT_TRUE(database.GetControlStyle(L"PbEditorDlg/GridData", fragment, position));
    RecordGridHost host({900, 520});
    CThemeGridCtrl& grid = host.Grid();
    grid.LoadTheme(fragment);
    grid.SetTextLookup(EnglishTexts());
    RecFieldList fields = ShippedFieldList(kStoragePbMe);
    grid.SetFieldColumns(fields);
    RecordList records = SamplePhoneBook();
    ASSERT_GE(records.size(), 20u);
    grid.FillRowsFromList(records);
    // Row 3 is selected so the saved picture shows a highlighted row.
    grid.SetSelectedRange(3, 0, 3, grid.GetColumnCount() - 1);
    EXPECT_EQ(grid.GetItemText(1, 1), L"Zo\u00EB Brandt");
    EXPECT_EQ(grid.GetItemText(1, fields[8].GridColumn), L"Business");
    EXPECT_EQ(grid.GetItemText(static_cast<int>(records.size()), 0),
              std::to_wstring(records.size()));
    // The window is brought forward and repainted at once with its children, and pending messages
    // are pumped, so the picture is taken after painting has finished.
    SetForegroundWindow(host.Window());
    RedrawWindow(host.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RecordGridHost::Pump();
    SaveWindowPicture(host.Window(), L"record-grid-sample.bmp");
}
