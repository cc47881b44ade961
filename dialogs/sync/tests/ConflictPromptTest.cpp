// The conflict question: its answers, "Apply all", and how it shows the two records.
#include "DlgConflictPrompt.h"
#include "EnglishTexts.h"
#include "PromptRecords.h"
#include "SyncResources.h"
#include "ui/RichEdit.h"

#include "ModalWithUser.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Name and mobile identify a contact, home and e-mail are its content; the company is shown but
// not compared.
RecFieldList ConflictFields() {
    RecFieldList fields;
    // Each entry gives a field's id and its SyncKey and SyncItem flags. Field 0 has neither flag
    // and is the only hidden one. Field 11, the company, has neither flag but is shown, so the
    // grid holds five rows for six fields.
    const struct {
        int id;
        int key;
        int item;
    } definitions[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {4, 0, 1}, {11, 0, 0}, {15, 0, 1}};
    for (const auto& d : definitions) {
        RecField_s field;
        field.FieldID = d.id;
        field.NameID = 1000 + d.id;
        field.ValidField = 1;
        field.Visible = d.id == 0 ? 0 : 1;
        field.SyncKey = d.key;
        field.SyncItem = d.item;
        fields.Add(field);
    }
    return fields;
}

// Name and mobile, the key fields, are the same in every contact built here, so any two of them
// are one contact in conflict; only home, company and e-mail vary with the arguments.
RecValue Contact(const wchar_t* home, const wchar_t* company, const wchar_t* email) {
    RecValue record;
    record.SetValue(1, L"Anna Berg");
    record.SetValue(2, L"+4930111");
    record.SetValue(4, home);
    record.SetValue(11, company);
    record.SetValue(15, email);
    return record;
}

class ConflictPromptTest : public testing::Test {
protected:
    void SetUp() override {
        // The library is loaded before any prompt is created; a failing assertion here ends the
        // test before its body runs.
        ASSERT_TRUE(LoadRichEditLibrary());
        // English texts give the title the helper waits for, and the row labels and column titles
        // the tests compare.
        SelectEnglishTexts(texts_);
    }

    // Runs the question for a direction while another thread acts as the user once it shows.
    INT_PTR Ask(DlgConflictPrompt& prompt, int direction, const std::function<void(HWND)>& user) {
        SyncSetting_s setting;
        setting.Direction = direction;
        // Home and company differ between the two records while the e-mail is equal; the first
        // record fills the grid's first value column in either direction.
        prompt.SetData(Contact(L"040111", L"Berg GmbH", L"anna@b.de"),
                       Contact(L"040999", L"Berg AG", L"anna@b.de"), ConflictFields(), setting);
        // The title is how the other thread finds the window, and the value returned is DoModal's,
        // the answer given.
        return RunModalWithUser([&] { return prompt.DoModal(nullptr); }, L"Data Conflict Process",
                                user);
    }

    CPelvarostClient texts_;
    FormatSetting_s formats_;
};

TEST_F(ConflictPromptTest, ButtonsAnswerAndEscapeCancels) {
    const std::pair<std::function<void(HWND)>, INT_PTR> cases[] = {
        {[](HWND w) { uidriver::PostButtonClick(GetDlgItem(w, IDC_CONFLICT_REPLACE)); },
         kAnswerConflictReplace},
        {[](HWND w) { uidriver::PostButtonClick(GetDlgItem(w, IDC_CONFLICT_BYPASS)); },
         kAnswerConflictDoNothing},
        {[](HWND w) { uidriver::PostButtonClick(GetDlgItem(w, IDC_CONFLICT_CANCEL)); },
         kAnswerConflictCancel},
        {[](HWND w) { uidriver::PressKeyIn(w, VK_ESCAPE); }, kAnswerConflictCancel},
    };
    // Each case gets a fresh prompt, since each answer comes from one modal run; no case touches
    // the box, so Apply all stays 0 whatever the answer, Escape included.
    for (const auto& [act, answer] : cases) {
        DlgConflictPrompt prompt(texts_, formats_);
        EXPECT_EQ(Ask(prompt, 1, act), answer);
        EXPECT_EQ(prompt.GetApplyAll(), 0);
    }
}

TEST_F(ConflictPromptTest, ApplyAllIsTheBoxAtTheAnswer) {
    // Each click on the box changes its state, as under the mouse.
    const auto clickBox = [](HWND w, UINT state) {
        HWND box = GetDlgItem(w, IDC_CONFLICT_APPLY_ALL);
        uidriver::PostButtonClick(box);
        // The click is only posted, so waiting for the new state makes the next click or the
        // answer come after the box has changed; each wait gives up after 5000 ms.
        EXPECT_TRUE(uidriver::WaitUntil(
            [&] { return uidriver::CheckState(box) == static_cast<LRESULT>(state); }, 5000));
    };
    DlgConflictPrompt checked(texts_, formats_);
    Ask(checked, 1, [&](HWND w) {
        clickBox(w, BST_CHECKED);
        uidriver::PostButtonClick(GetDlgItem(w, IDC_CONFLICT_REPLACE));
    });
    // Apply all is the box's state when the answer is given: checked once gives 1, while checked
    // and then unchecked gives 0.
    EXPECT_EQ(checked.GetApplyAll(), 1);

    DlgConflictPrompt unchecked(texts_, formats_);
    Ask(unchecked, 1, [&](HWND w) {
        clickBox(w, BST_CHECKED);
        clickBox(w, BST_UNCHECKED);
        uidriver::PostButtonClick(GetDlgItem(w, IDC_CONFLICT_REPLACE));
    });
    EXPECT_EQ(unchecked.GetApplyAll(), 0);
}

// Holds what the grid shows: the header row's titles, then for each data row its label, its two
// values and the text colours of the two value cells.
struct Shown {
    std::vector<std::wstring> titles;
    std::vector<std::vector<std::wstring>> rows;
    std::vector<std::pair<COLORREF, COLORREF>> colours;
};

Shown Read(CThemeGridCtrl& grid) {
    Shown shown;
    for (int col = 0; col < grid.GetColumnCount(); ++col) {
        shown.titles.push_back(grid.GetItemText(0, col));
    }
    // Row 0 is the header, so data rows start at 1, and each is read as exactly three columns.
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        shown.rows.push_back(
            {grid.GetItemText(row, 0), grid.GetItemText(row, 1), grid.GetItemText(row, 2)});
        shown.colours.emplace_back(grid.GetCell(row, 1)->GetTextColour(),
                                   grid.GetCell(row, 2)->GetTextColour());
    }
    return shown;
}

TEST_F(ConflictPromptTest, TheSourceSideComesFirstAndDifferingContentIsColoured) {
    for (const int direction : {1, 0}) {
        DlgConflictPrompt prompt(texts_, formats_);
        Shown shown;
        Ask(prompt, direction, [&](HWND w) {
            shown = Read(prompt.GetGrid());
            uidriver::PostButtonClick(GetDlgItem(w, IDC_CONFLICT_BYPASS));
        });
        // The titles name the direction's source first, with 1 putting Phone first and 0 Outlook;
        // the values below stay in the columns the records were given in.
        const std::wstring first = direction == 1 ? L"Phone" : L"Outlook";
        const std::wstring second = direction == 1 ? L"Outlook" : L"Phone";
        EXPECT_EQ(shown.titles, (std::vector<std::wstring>{L"", first, second}));
        // Hidden field 0 has no row, and the rest follow the field list's order.
        const std::vector<std::vector<std::wstring>> rows = {
            {L"Name", L"Anna Berg", L"Anna Berg"},  {L"Mobile", L"+4930111", L"+4930111"},
            {L"Home", L"040111", L"040999"},        {L"Company Name", L"Berg GmbH", L"Berg AG"},
            {L"Email", L"anna@b.de", L"anna@b.de"},
        };
        EXPECT_EQ(shown.rows, rows);
        // Only the content field that differs is blue against red; the company is no content.
        const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
        const std::pair<COLORREF, COLORREF> plain = {text, text};
        // Only the home number is a content field with differing values, so row 2 alone is
        // coloured, first value blue and second red. The company differs but is no content, and
        // the e-mail is content but equal.
        const std::vector<std::pair<COLORREF, COLORREF>> colours = {
            plain, plain, {RGB(0, 0, 255), RGB(255, 0, 0)}, plain, plain};
        EXPECT_EQ(shown.colours, colours);
    }
}

// The colours say what a Replace changes: not a note the phone holds cut, the beginning of
// Outlook's longer one, which the merge takes for no change.
TEST_F(ConflictPromptTest, ATextThePhoneHoldsCutIsNotColoured) {
    RecFieldList fields = ConflictFields();
    RecField_s note;
    note.FieldID = 17;
    note.NameID = 1017;
    note.ValidField = 1;
    note.Visible = 1;
    note.SyncItem = 1;
    // The note has no key but is content, limited to 10 characters: the phone's 10-character note
    // equals the first 10 of Outlook's 19, so the two count as the same.
    note.Control.LimitText = 10;
    fields.Add(note);
    RecValue phone = Contact(L"040111", L"Berg GmbH", L"anna@b.de");
    RecValue outlook = Contact(L"040999", L"Berg GmbH", L"anna@b.de");
    phone.SetValue(17, L"0123456789");
    outlook.SetValue(17, L"0123456789 and more");
    SyncSetting_s setting;
    setting.Direction = 1;
    DlgConflictPrompt prompt(texts_, formats_);
    prompt.SetData(phone, outlook, fields, setting);
    Shown shown;
    RunModalWithUser([&] { return prompt.DoModal(nullptr); }, L"Data Conflict Process",
                     [&](HWND w) {
                         shown = Read(prompt.GetGrid());
                         uidriver::PostButtonClick(GetDlgItem(w, IDC_CONFLICT_BYPASS));
                     });
    // There are five rows from the shared fields plus the note, which is added last and so sits at
    // index 5.
    ASSERT_EQ(shown.rows.size(), 6u);
    EXPECT_EQ(shown.rows[5],
              (std::vector<std::wstring>{L"Note", L"0123456789", L"0123456789 and more"}));
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_EQ(shown.colours[5], std::make_pair(text, text));
    EXPECT_EQ(shown.colours[2], std::make_pair(RGB(0, 0, 255), RGB(255, 0, 0)))
        << "the home number";
}

} // namespace
