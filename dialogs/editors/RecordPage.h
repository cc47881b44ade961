// CRecordPage: the frame every record editor page of the editor window shares (phone book, call
// history, calendar, to-do list, notepad; the SMS page builds on it too). A page shows the
// storages of one data kind, each in its own record grid of which one is visible, and offers:
//   - a tool bar with the kind's phone and file commands: read the shown storage from the phone,
//     write it back, export to and import from a data file or CSV file, and, where the kind has
//     it, synchronise with Outlook; each runs on the page's worker through the engine while the
//     progress window shows its course (StartPageOperation);
//   - the record menu (RecordMenu.h) at a right click over the shown grid, and its row commands
//     (add, edit, delete one row or a selection, copy, paste, move up and down), which change the
//     grid and the application's record list together; a cell edited in place is written to its
//     record at once;
//   - tool tips for the tool bar;
//   - where the page's row says so (phone book, SMS), the first-read question: a second after
//     the page opened in sight with the phone connected, while its kind has not been read since
//     the program started or the phone came back, it offers once to read every storage; the
//     record menu waits for it. It comes only when a read could start in the user's sight: after
//     an operation that ran when it was due, after a dial-up connection that held the phone's
//     port, and never over a window opened above the page (the SMS sender). Like every question
//     of a page it is modal to the whole window.
// What differs between the pages is their row of RecordPageSpec and a few hooks below.
//
// Threads. The page runs on the user-interface thread; its worker gets the operation (command,
// position and chosen file) as its argument and reaches the page only by sending kWmRefreshGrid,
// after which it waits until the page has filled the grid on its own thread, a few rows at a
// time, answering other messages meanwhile (RecordPageFill.h). File dialogs and the page's own
// questions come before the worker starts. From the start of an operation to its end (its grids
// filled) the user interface is disabled (commands off, grids read-only, the editor window not
// closable), and this page's lists are not touched by its own thread. The page's window is not
// destroyed while its worker runs: the editor window closes after it (CDeferredClose).
#pragma once

#include "DialogLayout.h"
#include "PageWorker.h"
#include "PelvarostClient.h"
#include "RecordPageFill.h"
#include "RecordPageSpec.h"
#include "StorageButtons.h"
#include "TavikApp.h"
#include "ThemeDialog.h"
#include "ThemeGridCtrl.h"
#include "ThemeToolBar.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

// What a page's worker is asked to do, handed to it by value.
enum class PageCommand { kRead, kReadAll, kWrite, kExport, kImport, kSync };

struct PageOperation {
    PageCommand command;
    // The storage position the command was given on.
    int position;
    // The chosen file of an export or import.
    FileChoice file;
    // The page, for the grid refreshes.
    HWND page;
    // Writing an empty list: the question whether to clear the phone's storage, in the user's
    // language (texts are looked up on the page's thread).
    std::wstring clearQuestion;
    // The page's own choice when the command was given (the SMS page's box); -1 for none.
    int choice = -1;
};

// How a record came to be stored, for PrepareRecord: changed in the edit dialog, one cell
// changed in place, added, or pasted.
enum class RecordChange { kEdited, kEditedInPlace, kAdded, kPasted };

class CRecordPage : public CThemeDialog {
    DECLARE_MESSAGE_MAP()

public:
    CRecordPage(const RecordPageSpec& spec, CTavikApp& app, CPelvarostClient& texts);

    const RecordPageSpec& Spec() const { return spec_; }
    bool IsWorkerRunning() const { return worker_.IsRunning(); }
    // The storage position whose grid is shown.
    int ShownPosition() const { return shown_; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enter and Escape never close a page: they only give it the keyboard focus.
    void OnOK() override { SetFocus(GetSafeHwnd()); }
    void OnCancel() override { SetFocus(GetSafeHwnd()); }

    // ---- Hooks of the pages ---------------------------------------------------------------

    // The page's own controls (labels, storage buttons, lists), before the layout is recorded.
    virtual void InitControls() {}
    // How the page's children follow its size (the grids and the tool bar are set already).
    virtual void AnchorControls(CDialogLayout&) {}
    // The page is built and shows its first storage.
    virtual void OnOpened() {}
    // After each operation and each row command that adds or removes records.
    virtual void OnListsChanged() {}
    // After a record was changed in place (field: the edited field) or in the edit dialog (-1).
    virtual void OnRecordChanged(int /*field*/) {}
    // A record about to be stored in the list: edited (in place or in the edit dialog), added,
    // or pasted.
    virtual void PrepareRecord(RecValue&, RecordChange) {}
    // After the connection or busy state changed and the commands were updated.
    virtual void OnStateNotice() {}
    // The page's size changed and its children were placed.
    virtual void OnSized() {}
    // The page's own choice that goes with an operation (PageOperation::choice).
    virtual int OperationChoice() const { return -1; }

    // ---- For the pages --------------------------------------------------------------------

    // Shows the position's grid, hides the others, updates the commands.
    void SelectPosition(int position);
    void UpdateCommands();
    // The position's grid rebuilt from its field definitions and record list (the refresh of a
    // worker, and the opening of the page the window opens on).
    virtual void RebuildGrid(int position);
    // Only the rows rebuilt from the record list.
    void RefillRows(int position);
    // Starts an operation on the worker; dropped while the worker runs.
    void StartOperation(PageCommand command, int position, FileChoice file = {});
    // A page's storage buttons (phone book, SMS): each storage the phone supports is named with
    // its count of countOf ("SIM1 (6)"), and the shown storage's button is pressed.
    void ShowStorageCounts(CStorageButtons& buttons, const std::function<int(int)>& countOf);

    StorageIndex StorageAt(int position) const;
    bool IsStorageSupported(int position) const;
    RecordList& List(int position) { return app_.GetRecordList(StorageAt(position)); }
    RecFieldList& Fields(int position) { return app_.GetFieldList(StorageAt(position)); }
    int RecordCount(int position) { return static_cast<int>(List(position).size()); }
    CThemeGridCtrl& Grid(int position) { return grids_.at(position); }
    CTavikApp& App() { return app_; }
    CPelvarostClient& Texts() { return texts_; }
    std::wstring Text(int textId) const { return texts_.GetText(textId); }
    // A label's text, "Storage : ", of the label's name.
    std::wstring LabelText(int nameId) const;

    // ---- The worker's operations (RecordPageWork.cpp); worker thread ----------------------
    //
    // A page whose kind works differently (the SMS page's boxes) runs its own and calls these
    // for the parts that are the same.
    virtual int RunOperation(const PageOperation& operation);
    int ReadStorage(const PageOperation& operation);
    int ReadAllStorages(const PageOperation& operation);
    int WriteStorage(const PageOperation& operation);
    int ExportFile(const PageOperation& operation);
    int ImportFile(const PageOperation& operation);
    int SyncWithOutlook(const PageOperation& operation);
    int ExportDataFile(const std::wstring& path);
    int ImportDataFile(const PageOperation& operation);
    // Sent to the page: the grid of the position is rebuilt on the page's thread; returns when
    // it is filled.
    void RefreshFromWorker(const PageOperation& operation, int position);

private:
    // ---- set-up and messages (RecordPage.cpp) ----
    void CreateToolBar();
    void MoveBelowToolBar();
    void InitGrids();
    void AnchorChildren();
    void OnToolBarCommand(UINT id);
    void OnRead();
    void OnWrite();
    // The file dialog lists the data file's type first, then CSV where offered, then all files.
    void OnFileCommand(PageCommand command, FileDialogSpec::Kind kind, int dataFileTypeId);
    LRESULT OnRefreshGrid(WPARAM position, LPARAM);
    LRESULT OnFillGridStep(WPARAM position, LPARAM);
    LRESULT OnStateMessage(WPARAM, LPARAM);
    LRESULT OnWorkerEnded(WPARAM, LPARAM);
    LRESULT OnToolTipText(NMHDR& header);
    LRESULT OnTimer(WPARAM timerId, LPARAM);
    bool FirstReadPending();
    void AskFirstRead();
    void DestroyToolBar();

    // ---- the record menu and row commands (RecordPageRows.cpp) ----
    LRESULT OnContextMenu(WPARAM window, LPARAM point);
    LRESULT OnGridEndEdit(NMHDR& header);
    void OnAdd();
    void OnEdit();
    void OnDeleteRow();
    void OnDeleteSelection();
    void OnCopy();
    void OnPaste();
    void OnMoveUp();
    void OnMoveDown();
    void MoveShownRow(int step);
    // The top row of the shown grid's selection raised to the first data row, when the
    // selection spans exactly one row; else -1.
    int SingleSelectedRow();
    void AfterCountChange();

    const RecordPageSpec& spec_;
    CTavikApp& app_;
    CPelvarostClient& texts_;
    CDialogLayout layout_;
    std::array<CThemeGridCtrl, kMaxPageStorages> grids_;
    std::unique_ptr<CThemeToolBar> toolBar_;
    CPageWorker worker_;
    CRecordPageFill fill_;
    int shown_ = 0;
    bool recordMenuAllowed_ = true;
};
