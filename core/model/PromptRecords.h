// The records through which a worker thread puts a question to the user: the worker writes the
// question and posts a message to the main window; the main window shows it, stores the answer
// and sets the answer event. And the editors' clipboard of copied records.
#pragma once

#include "AppSetting.h"
#include "RecordModel.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A synchronisation conflict: which side each record comes from follows the setting's direction.
struct ConflictPrompt_s {
    RecValue SourceRecord;
    RecValue TargetRecord;
    RecFieldList Fields;
    SyncSetting_s Setting;
    int32_t Answer = 0;     // kAnswerConflict...
    int32_t ApplyToAll = 0; // 1: the answer holds for the rest of the merge
};

// How records already in the phone are treated by a write.
struct WritePrompt_s {
    std::wstring Question;
    std::wstring StorageText;  // names the data being written
    int32_t OfferRemember = 0; // 1: the user may choose "Do not ask again this time."
};

struct WriteRulePrompt_s {
    WritePrompt_s Prompt;
    int32_t Remember = 0; // 1: the answer holds until the next operation starts
    int32_t Answer = 0;   // kAnswerAppend, kAnswerOverwrite or kAnswerWriteCancel
};

struct YesNoPrompt_s {
    std::wstring Question;
    int32_t Answer = 0; // kAnswerYes or kAnswerNo
};

// Records copied in an editor, with the index of the list they came from (-1: none).
struct RecValueClipboard_s {
    std::vector<RecValue> Records;
    int32_t SourceList = -1;
};

// Answers of the yes/no question.
constexpr int kAnswerYes = IDYES; // 6
constexpr int kAnswerNo = IDNO;   // 7
// Answers of the conflict question.
constexpr int kAnswerConflictDoNothing = 10;
constexpr int kAnswerConflictReplace = 11;
constexpr int kAnswerConflictCancel = 12;
// Answers of the write-rule question.
constexpr int kAnswerAppend = 20;
constexpr int kAnswerOverwrite = 21;
constexpr int kAnswerWriteCancel = 22;
