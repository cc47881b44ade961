// The organizer's pages of the editor window, each one storage in one grid: the calendar, the
// to-do list and the notepad. The calendar keeps the dates of its records consistent on every
// way a record is changed or comes in (the engine's date check: an all-day entry's times are
// locked, an end before the start moves up to it) and shows the records again from its list
// afterwards, so the grid never shows a date the record does not hold, and an all-day entry's
// times are never open to an edit in place.
#pragma once

#include "RecordPage.h"

class DlgCldEditor : public CRecordPage {
public:
    DlgCldEditor(CTavikApp& app, CPelvarostClient& texts);

private:
    void PrepareRecord(RecValue& record, RecordChange) override;
    // Records read, imported or loaded come in through here.
    void RebuildGrid(int position) override;
    void OnListsChanged() override { RefillRows(0); }
    void OnRecordChanged(int) override { RefillRows(0); }
    void OnStateNotice() override;
};

class DlgTdlEditor : public CRecordPage {
public:
    DlgTdlEditor(CTavikApp& app, CPelvarostClient& texts);
};

class DlgNpEditor : public CRecordPage {
public:
    DlgNpEditor(CTavikApp& app, CPelvarostClient& texts);
};
