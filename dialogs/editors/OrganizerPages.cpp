/*
 * Defines the calendar, to-do and notepad pages as single-storage specs for CRecordPage; only the
 * calendar adds behaviour. It passes each record it prepares, and each record of a list it
 * rebuilds into the grid, through CTavikApp::ValidateRecordDates. When the lists change, a record
 * changes, or a state notice comes while no worker runs, it refills the rows of its only grid,
 * position 0. None of these specs sets firstRead, so these pages never arm the first-read timer.
 */
#include "OrganizerPages.h"

#include "EditorIds.h"
#include "SyncDrivers.h"
#include "WindowTextIds.h"
#include "ToolBars.h"

namespace {

// With a sync operation set, the Sync button is enabled whenever the phone is connected and no
// operation runs, because the only position is 0.
const RecordPageSpec kCalendarPage{
    .templateId = IDD_CLD_EDITOR,
    .kind = kDataKindCld,
    .storageCount = 1,
    .gridIds = {IDC_ORGANIZER_GRID},
    .pageTheme = L"CldEditorDlg",
    .toolBarTheme = L"CldEditorDlg/ToolBar",
    .gridTheme = L"CldEditorDlg/GridData",
    .toolBarResource = IDR_TOOLBAR_CALENDAR,
    .commands = {ID_CLD_READ, ID_CLD_WRITE, ID_CLD_EXPORT, ID_CLD_IMPORT, ID_CLD_SYNC_OUTLOOK, 0},
    .emptyWriteAsks = true,
    .emptyWriteTexts = {kStrNoCalendarData},
    .exportNeedsRecords = true,
    .fileNameId = kStrCalendar,
    .exportFileTypeId = kStrCalendarFileType,
    .importFileTypeId = kStrCalendarFileType,
    .offersCsv = true,
    .operations = {&CTavikApp::ReadCalendarFromPhone, &CTavikApp::WriteCalendarToPhone,
                   &CTavikApp::SaveCalendarRecords, &CTavikApp::LoadCalendarRecords,
                   &CTavikApp::ExportCalendarCsv, &CTavikApp::ImportCalendarCsv,
                   &SyncCalendarWithOutlook},
};

// A sync command id of 0 and a null sync operation keep Sync off: UpdateCommands skips id 0,
// syncAvailable is false, and OnToolBarCommand ignores it.
const RecordPageSpec kTodoPage{
    .templateId = IDD_TDL_EDITOR,
    .kind = kDataKindTdl,
    .storageCount = 1,
    .gridIds = {IDC_ORGANIZER_GRID},
    .pageTheme = L"TdlEditorDlg",
    .toolBarTheme = L"TdlEditorDlg/ToolBar",
    .gridTheme = L"TdlEditorDlg/GridData",
    .toolBarResource = IDR_TOOLBAR_TODO,
    .commands = {ID_TDL_READ, ID_TDL_WRITE, ID_TDL_EXPORT, ID_TDL_IMPORT, 0, 0},
    .emptyWriteAsks = true,
    .emptyWriteTexts = {kStrNoTodoData},
    .exportNeedsRecords = true,
    .fileNameId = kStrToDoList,
    .exportFileTypeId = kStrToDoFileType,
    .importFileTypeId = kStrToDoFileType,
    .offersCsv = true,
    .operations = {&CTavikApp::ReadTodoFromPhone, &CTavikApp::WriteTodoToPhone,
                   &CTavikApp::SaveTodoRecords, &CTavikApp::LoadTodoRecords,
                   &CTavikApp::ExportTodoCsv, &CTavikApp::ImportTodoCsv, nullptr},
};

// The notepad asks for its tool bar's theme under "CLDEditorDlg", as the theme names it.
const RecordPageSpec kNotepadPage{
    .templateId = IDD_NP_EDITOR,
    .kind = kDataKindNp,
    .storageCount = 1,
    .gridIds = {IDC_ORGANIZER_GRID},
    .pageTheme = L"NpEditorDlg",
    .toolBarTheme = L"CLDEditorDlg/ToolBar",
    .gridTheme = L"NpEditorDlg/GridData",
    .toolBarResource = IDR_TOOLBAR_NOTEPAD,
    .commands = {ID_NP_READ, ID_NP_WRITE, ID_NP_EXPORT, ID_NP_IMPORT, 0, 0},
    .emptyWriteAsks = true,
    .emptyWriteTexts = {kStrNoNotepadData},
    .exportNeedsRecords = true,
    .fileNameId = kStrNotepad,
    .exportFileTypeId = kStrNotepadExportFileType,
    .importFileTypeId = kStrNotepadImportFileType,
    .offersCsv = true,
    .operations = {&CTavikApp::ReadNotepadFromPhone, &CTavikApp::WriteNotepadToPhone,
                   &CTavikApp::SaveNotepadRecords, &CTavikApp::LoadNotepadRecords,
                   &CTavikApp::ExportNotepadCsv, &CTavikApp::ImportNotepadCsv, nullptr},
};

} // namespace

DlgCldEditor::DlgCldEditor(CTavikApp& app, CPelvarostClient& texts)
    : CRecordPage(kCalendarPage, app, texts) {}

// The kind of change is ignored: every edit gets the same date check.
void DlgCldEditor::PrepareRecord(RecValue& record, RecordChange) {
    CTavikApp::ValidateRecordDates(record);
}

// A file's records carry no locks: they get them, as records read from the phone have them.
void DlgCldEditor::RebuildGrid(int position) {
    // Records are corrected in place before the base rebuild, so the columns and rows are built
    // from the corrected values.
    for (RecValue& record : List(position)) {
        CTavikApp::ValidateRecordDates(record);
    }
    CRecordPage::RebuildGrid(position);
}

// While the page's own worker runs the list is the worker's; its end refills the rows.
void DlgCldEditor::OnStateNotice() {
    if (!IsWorkerRunning()) {
        // The refill shows the dates that validation changed in the list.
        RefillRows(0);
    }
}

DlgTdlEditor::DlgTdlEditor(CTavikApp& app, CPelvarostClient& texts)
    : CRecordPage(kTodoPage, app, texts) {}

DlgNpEditor::DlgNpEditor(CTavikApp& app, CPelvarostClient& texts)
    : CRecordPage(kNotepadPage, app, texts) {}
