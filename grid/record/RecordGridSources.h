// Where every record grid and record edit dialog of the process takes the language's texts and
// the user's "Format Date" and "Format Time": one source that the program wires once, at start-up,
// to the texts and settings its engine holds. No window then has to hand them to a grid, and no
// grid refilled later or dialog opened from it can miss them.
//
//     // start-up, UI thread, once the engine has its settings and its language:
//     SetRecordGridSources({
//         [&app](int textId) { return app.GetText(textId); },
//         [&app] { AppSetting_s settings; app.GetOptions(settings); return settings.Formats; }});
//     ...                                                // the main window runs
//     SetRecordGridSources({});                          // at the end, before the engine goes
//
// Both are asked each time they are needed, never copied: a grid takes the formats at every fill
// (SetFieldColumns, FillRowsFromList, FillRowsFromListByBox) and every record edit dialog when it
// opens; texts are asked for every title, option list and combo value. So the options dialog's
// change (CTavikApp::SetOptions) shows at the next fill and in the next dialog, and a new language
// with the next texts asked for.
//
// An owner may still give one grid texts of its own (SyncGridCtrl::SetTextLookup), and a grid
// refilled while no formats source is wired keeps the formats its owner last set
// (SyncGridCtrl::SetDateTimeFormat). Without any source a grid has no texts and shows
// day/month/year.
//
// UI thread only, like the windows that ask.
#pragma once

#include "AppSetting.h"
#include "RecordCellValues.h"

#include <functional>
#include <optional>

struct RecordGridSources_s {
    RecordTextLookup texts;                   // the user-interface text of a string id
    std::function<FormatSetting_s()> formats; // the user's date and time formats as they are now
};

// Replaces the process's sources; an empty member leaves that source unwired.
void SetRecordGridSources(RecordGridSources_s sources);

// The wired text lookup (an empty function when none is wired).
const RecordTextLookup& RecordGridTexts();
// own when it is set, else the wired lookup.
const RecordTextLookup& OwnOrRecordGridTexts(const RecordTextLookup& own);
// The user's formats now, or none when no formats source is wired.
std::optional<FormatSetting_s> RecordGridFormats();
