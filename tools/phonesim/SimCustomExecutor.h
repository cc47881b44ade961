// The phone's side of the record commands ("AT+WCUSTC"): the vocabulary of each data kind, the
// storage selection of the phone book and SMS, and the statuses the phone answers with.
//
// Vocabulary (kind, sub):
//   "PB", "SMS": 0,1 select storage (0 ME, 1 SIM1, 2 SIM2); 1,0 capacity; 1,1 used count;
//                1,2 next used index; 1,3 field list (storage); 2,0 read; 3,0 write;
//                3,1 write in parts; 4,0 clear; 4,1 clear storage; "SMS" 5,0 send
//   "CLD", "TDL", "NP": 0,0 capacity; 0,1 used count; 0,2 next used index; 0,3 field list;
//                1,0 read; 2,0 write; 2,1 write in parts; 3,0 clear; 3,1 clear storage
//   "CH" (list 0 missed, 1 received, 2 dialed, first parameter of every command):
//                0,0 capacity; 0,1 used count; 0,2 field list; 1,0 read by position;
//                2,0 write (becomes position 1); 3,0 clear by position
// A command outside the vocabulary, or whose parameters have the wrong number or types, is
// answered "ERROR". A read reply carries the index, then field id and value pairs, the index
// field (id 0) first; a write reply carries the index the record was stored under.
#pragma once

#include "SimFaults.h"
#include "SimPartAssembler.h"
#include "SimPhone.h"
#include "SimRecordCommand.h"

#include <string>

// Statuses in the reply line.
constexpr int32_t kSimStatusOk = 0;
constexpr int32_t kSimStatusAbsent = 1;       // the storage is absent: no SIM in its slot
constexpr int32_t kSimStatusBadParameter = 3; // an index, part number or field out of range
constexpr int32_t kSimStatusNotFound = 4;     // no record at the index or position
constexpr int32_t kSimStatusFull = 5;         // no room for the record

class CSimCustomExecutor {
public:
    CSimCustomExecutor(CSimPhone& phone, CSimFaults& faults) : phone_(phone), faults_(faults) {}

    // The reply line of a record command; false when the phone answers "ERROR" instead.
    bool Execute(const SimRecordCommand_s& command, std::string& replyLine);

    // The storage of the phone book and of SMS that commands address (0 ME, 1 SIM1, 2 SIM2).
    int SelectedPhoneBook() const { return selectedPb_; }
    int SelectedSms() const { return selectedSms_; }

private:
    struct Target_s;
    struct Outcome_s;

    bool Resolve(const SimRecordCommand_s& command, Target_s& target) const;
    bool Run(const Target_s& target, Outcome_s& outcome);
    bool Select(const Target_s& target, Outcome_s& outcome);
    bool FieldList(const Target_s& target, Outcome_s& outcome) const;
    bool NextUsed(const Target_s& target, Outcome_s& outcome) const;
    bool Read(const Target_s& target, Outcome_s& outcome) const;
    bool Write(const Target_s& target, Outcome_s& outcome);
    // One part of a record or message: false for malformed parameters; the whole record once
    // its last part came, else nothing (a refused part sets the status).
    bool AddPart(const Target_s& target, Outcome_s& outcome, std::vector<SimPair_s>& record);
    bool WriteParts(const Target_s& target, Outcome_s& outcome);
    bool Clear(const Target_s& target, Outcome_s& outcome);
    bool SendSms(const Target_s& target, Outcome_s& outcome);
    void Store(const Target_s& target, const std::vector<SimPair_s>& pairs, Outcome_s& outcome);
    void Deliver(const Target_s& target, const std::vector<SimPair_s>& pairs, Outcome_s& outcome);

    CSimPhone& phone_;
    CSimFaults& faults_;
    int selectedPb_ = 0;
    int selectedSms_ = 0;
    CSimPartAssembler parts_;
};
