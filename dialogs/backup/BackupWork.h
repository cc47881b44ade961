// The two operations of the backup and restore page, run on the page's worker through the
// engine, and the choice of storages they work on.
//
//     // UI thread: the file chosen and the tree read first; both go into the work by value.
//     StartPageOperation(app, worker, page,
//                        [&app, choices, path] { return BackupPhone(app, choices, path); });
//
// Both show the progress window and empty the editors' record lists before they start (the page
// asks the user first when those hold records), and both remove the temporary record document
// whatever happens. A backup reads every chosen storage from the phone and adds it to the record
// document, kept in memory until all are read and written once for the coder at the end; the data
// file is written only from a complete document, so a backup that fails or is aborted never
// replaces an earlier file of the same name (it leaves its part done only where no file was).
// A restore decodes the file, asks before it goes on with a file whose backup did not complete,
// and writes every chosen storage to the phone, which asks for the write rule (Append or
// Overwrite) with the offer to keep the answer for the rest of the run. A storage the phone
// does not have (a SIM slot without its SIM) is met as the backup meets it: its message, and the
// restore goes on with the next storage; where the file holds records for it, the restore names
// them as not restored at its end and fails, every other storage restored. A storage none of
// whose records the phone can take (contacts without a number, ...) is met alike: the write says
// what the records lack and erases nothing there, the restore goes on, and its end names the
// storage as not restored. It names them also when a later storage fails or the user aborts. So
// a backup always goes back onto the phone it was made from.
#pragma once

#include "Storages.h"
#include "TavikApp.h"

#include <windows.h>

#include <array>
#include <string>
#include <vector>

// What the page's tree offers, in its order; call history stands for its three lists.
enum BackupChoice : int {
    kChoicePbMe,
    kChoicePbSim1,
    kChoicePbSim2,
    kChoiceSmsMe,
    kChoiceSmsSim1,
    kChoiceSmsSim2,
    kChoiceCallHistory,
    kChoiceCalendar,
    kChoiceTodo,
    kChoiceNotepad,
    kChoiceCount
};

// True for every choice the user ticked.
using BackupChoices = std::array<bool, kChoiceCount>;

// The storages of the choices, in the order backup and restore take them.
std::vector<StorageIndex> ChosenStorages(const BackupChoices& choices);

// The storages a choice stands for.
std::vector<StorageIndex> StoragesOfChoice(BackupChoice choice);

// "Backup_<yyyymmdd>.qzd", the name the save dialog proposes for a backup made on that day.
std::wstring DefaultBackupName(const SYSTEMTIME& day);

// Worker: 0, kResultFileUnwritable when the file's folder cannot be made, or the first failing
// read, save or encoding's code (kResultAborted when the user aborted).
int BackupPhone(CTavikApp& app, const BackupChoices& choices, const std::wstring& path);

// Worker: 0, or the first failing decoding, load or write's code; kResultAborted when the user
// declined an incomplete file or aborted; kResultStoragesLeftOut when all went well but for
// records of storages the phone lacks or can take none of, which the end names whatever the
// result.
int RestorePhone(CTavikApp& app, const BackupChoices& choices, const std::wstring& path);
