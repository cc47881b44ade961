// What differs between the record editor pages, one row per page (the pages' own files): the
// template and controls, the data kind and its storages, theme keys, the tool bar and its
// commands, the engine's operations of the kind, the texts and the file dialogs. CRecordPage does
// the same for every page from its row.
#pragma once

#include "FileChoice.h"
#include "Storages.h"
#include "TavikApp.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>

// The storages one page shows, at most.
constexpr int kMaxPageStorages = 3;

// The engine's operations on one storage of a data kind (Part of CTavikApp), as a page calls
// them with a storage position, the storage's record list and its field definitions.
struct KindOperations {
    int (CTavikApp::*read)(int, RecordList&, RecFieldList&);
    int (CTavikApp::*write)(int, const RecordList&, RecFieldList&);
    int (CTavikApp::*save)(int, const std::wstring&, const RecordList&, const RecFieldList&);
    int (CTavikApp::*load)(int, const std::wstring&, RecordList&, RecFieldList&);
    // None where the kind has no CSV files.
    int (CTavikApp::*exportCsv)(int, const std::wstring&, const RecordList&, const RecFieldList&);
    int (CTavikApp::*importCsv)(int, const std::wstring&, RecordList&, RecFieldList&);
    // Synchronisation of the first storage with Outlook (SyncDrivers.h); none where the kind has
    // no synchronisation.
    int (*syncWithOutlook)(CTavikApp& app, RecordList& records, RecFieldList& fields);
};

// The tool-bar commands of a page; 0 where it has none.
struct PageCommandIds {
    UINT read;
    UINT write;
    UINT exportFile;
    UINT importFile;
    UINT sync;
    // A command of the page's own that needs the phone and an idle program, as read does (the
    // SMS page's Send SMS); the page handles it.
    UINT phoneOnly;
};

// The question a page asks once, a second after it opened in sight with the phone connected,
// while its kind has not been read since the program started or the phone came back: whether
// to read every storage of the kind now. The record menu waits for it.
struct FirstReadQuestion {
    // 0 for a page that asks none.
    int questionText;
    // The engine's flag that the kind still waits for its first read.
    std::atomic<int32_t>& (CTavikApp::*pending)();
    UINT_PTR timerId;
};

struct RecordPageSpec {
    UINT templateId;
    DataKind kind;
    // The page shows storage positions 0 .. storageCount - 1 of its kind, each in its own grid.
    int storageCount;
    std::array<int, kMaxPageStorages> gridIds;
    // Theme keys; null where the page takes none.
    const wchar_t* pageTheme;
    const wchar_t* toolBarTheme;
    const wchar_t* gridTheme;
    UINT toolBarResource;
    PageCommandIds commands;
    // Writing an empty list: true asks "<text>\nClear data in Mobile?" through the worker and
    // clears the phone's storage on Yes; false refuses with the text alone (call history).
    bool emptyWriteAsks;
    std::array<int, kMaxPageStorages> emptyWriteTexts;
    // Export is offered only while the shown storage holds records.
    bool exportNeedsRecords;
    // The file dialogs: the default file name (the kind's name) and the type of the data file
    // that each lists first, by text id; CSV follows where offered, all files last.
    int fileNameId;
    int exportFileTypeId;
    int importFileTypeId;
    // The second filter of the file dialogs is CSV (not for call history).
    bool offersCsv;
    KindOperations operations;
    FirstReadQuestion firstRead = {};
};

// ---- Which tool-bar commands are offered ----------------------------------------------------

struct PageCommandInput {
    // No operation runs, the page's own worker included.
    bool uiEnabled = true;
    bool phoneConnected = false;
    // Records in the shown storage, and its position.
    int shownCount = 0;
    int shownPosition = 0;
    bool exportNeedsRecords = true;
    bool syncAvailable = false;
};

struct PageCommandStates_s {
    bool read = false;
    bool write = false;
    bool exportFile = false;
    bool importFile = false;
    bool sync = false;

    bool operator==(const PageCommandStates_s&) const = default;
};

// Read and write need the phone; import only an idle program; export records to export (where
// the page says so); synchronisation the phone, the first storage and the Outlook link.
PageCommandStates_s PageCommandStates(const PageCommandInput& input);
