// Where every record grid and record edit dialog of the process takes the language's texts: one
// source that the program wires once, at start-up, to the texts its engine holds.
//
//     // start-up, UI thread, once the engine has its language:
//     SetRecordGridSources({[&app](int textId) { return app.GetText(textId); }});
//     ...                                                // the main window runs
//     SetRecordGridSources({});                          // at the end, before the engine goes
//
// The lookup is asked each time a text is needed, never copied: for every title, option list
// and combo value, so a new language shows with the next texts asked for. An owner may still give
// one grid texts of its own (SyncGridCtrl::SetTextLookup). Without any source a grid has no
// texts.
//
// The date and time formats are not wired here: the window that places a grid gives it the
// user's "Format Date" and "Format Time" (SyncGridCtrl::SetDateTimeFormat), and the record edit
// dialog opened from a grid takes the grid's.
//
// UI thread only, like the windows that ask.
#pragma once

#include "RecordCellValues.h"

struct RecordGridSources_s {
    RecordTextLookup texts; // the user-interface text of a string id
};

// Replaces the process's sources; an empty member leaves that source unwired.
void SetRecordGridSources(RecordGridSources_s sources);

// The wired text lookup (an empty function when none is wired).
const RecordTextLookup& RecordGridTexts();
// own when it is set, else the wired lookup.
const RecordTextLookup& OwnOrRecordGridTexts(const RecordTextLookup& own);
