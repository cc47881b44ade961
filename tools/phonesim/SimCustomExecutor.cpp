/*
 * Carries out record commands on a simulated phone. Execute has Resolve turn a command into a
 * Target_s: the operation looked up in the category's kind/sub table, the storage, the arguments
 * and a key for multi-part writes. Execute then runs the target and turns the Outcome_s status and
 * parameters into a reply line. A false return means the command was malformed or unknown and no
 * reply is made; true with a status other than OK is a reply the phone gives. Between commands the
 * executor keeps the selected phone-book and SMS storages, the part assembler and a fault table
 * that can force statuses.
 */
#include "SimCustomExecutor.h"

#include "SimWireText.h"

#include <algorithm>
#include <iterator>

// The operations of the record commands: outside the unnamed namespace, since
// CSimCustomExecutor::Target_s holds one.
namespace sim_custom {

// The operations all categories share; each vocabulary table maps one category group's kind/sub
// pairs onto them.
enum class Op {
    kSelect,
    kCapacity,
    kUsed,
    kNextUsed,
    kFieldList,
    kRead,
    kWrite,
    kWriteParts,
    kClear,
    kClearAll,
    kSendSms
};

} // namespace sim_custom

namespace {

using sim_custom::Op;

struct Vocabulary_s {
    int32_t kind;
    int32_t sub;
    Op op;
};

// Used for PB and SMS. Resolve refuses kSendSms for PB.
const Vocabulary_s kPhoneBookAndSms[] = {
    {0, 1, Op::kSelect},    {1, 0, Op::kCapacity}, {1, 1, Op::kUsed},    {1, 2, Op::kNextUsed},
    {1, 3, Op::kFieldList}, {2, 0, Op::kRead},     {3, 0, Op::kWrite},   {3, 1, Op::kWriteParts},
    {4, 0, Op::kClear},     {4, 1, Op::kClearAll}, {5, 0, Op::kSendSms},
};

// Used for CLD, TDL and NP. There is no select, because the category alone fixes the storage.
const Vocabulary_s kOrganizer[] = {
    {0, 0, Op::kCapacity},   {0, 1, Op::kUsed},  {0, 2, Op::kNextUsed},
    {0, 3, Op::kFieldList},  {1, 0, Op::kRead},  {2, 0, Op::kWrite},
    {2, 1, Op::kWriteParts}, {3, 0, Op::kClear}, {3, 1, Op::kClearAll},
};

// The call lists lack NextUsed, WriteParts and ClearAll; the list itself is chosen by the
// command's first parameter.
const Vocabulary_s kCallHistory[] = {
    {0, 0, Op::kCapacity}, {0, 1, Op::kUsed},  {0, 2, Op::kFieldList},
    {1, 0, Op::kRead},     {2, 0, Op::kWrite}, {3, 0, Op::kClear},
};

// PB, SMS and CH each have three storages, chosen as a base constant plus 0, 1 or 2.
constexpr int kStoragesPerKind = 3;

// Linear search in which the first matching pair wins. op is left untouched when nothing matches.
template <size_t N> bool FindOp(const Vocabulary_s (&table)[N], int32_t kind, int32_t sub, Op& op) {
    auto found = std::find_if(std::begin(table), std::end(table), [&](const Vocabulary_s& v) {
        return v.kind == kind && v.sub == sub;
    });
    if (found == std::end(table)) {
        return false;
    }
    op = found->op;
    return true;
}

bool IsCallLog(int storage) {
    return storage >= kStorageChMissed && storage <= kStorageChDialed;
}

// For example, "+4930123456" passes and "030 123" fails on its space.
bool IsPhoneNumber(const std::string& number) {
    return !number.empty() && number.find_first_not_of("0123456789+p*#W") == std::string::npos;
}

SimParam_s Number(int32_t value) {
    return {false, value, {}};
}
SimParam_s Text(std::string value) {
    return {true, 0, std::move(value)};
}

} // namespace

// The key joins category, kind and storage but not sub, so kWrite and kWriteParts of the same
// storage share it. Parts sent to other storages or categories stay apart.
struct CSimCustomExecutor::Target_s {
    Op op = Op::kCapacity;
    std::string category;
    int storage = -1; // -1: the command named a storage that does not exist
    std::string key;  // what the parts of one record share
    std::vector<SimParam_s> args;
};

struct CSimCustomExecutor::Outcome_s {
    int32_t status = kSimStatusOk;
    std::vector<SimParam_s> params;
};

bool CSimCustomExecutor::Execute(const SimRecordCommand_s& command, std::string& replyLine) {
    Target_s target;
    Outcome_s outcome;
    if (!Resolve(command, target)) {
        return false;
    }
    // A command that names a storage that does not exist gets BadParameter without running. Select
    // is excluded, because its storage comes in its arguments.
    if (target.storage < 0 && target.op != Op::kSelect) {
        outcome.status = kSimStatusBadParameter;
    } else if (!Run(target, outcome)) {
        return false;
    }
    CSimReplyLine reply(command.category, command.kind, command.sub, outcome.status);
    for (const SimParam_s& param : outcome.params) {
        if (param.isText) {
            reply.AddText(param.text);
        } else {
            reply.AddNumber(param.number);
        }
    }
    replyLine = reply.Text();
    return true;
}

bool CSimCustomExecutor::Resolve(const SimRecordCommand_s& command, Target_s& target) const {
    const std::string& category = command.category;
    target.category = category;
    target.args = command.params;
    bool known = false;
    // For PB and SMS the storage is the base plus the current selection, kept from earlier Select
    // commands.
    if (category == "PB" || category == "SMS") {
        bool sms = category == "SMS";
        known = FindOp(kPhoneBookAndSms, command.kind, command.sub, target.op) &&
                (sms || target.op != Op::kSendSms);
        int base = sms ? kStorageSmsMe : kStoragePbMe;
        target.storage = base + (sms ? selectedSms_ : selectedPb_);
        if (known && target.op == Op::kFieldList) {
            // The field list names its storage instead of using the selected one.
            if (!command.IsNumber(0)) {
                return false;
            }
            int32_t storage = command.params[0].number;
            // For example, a parameter of 1 gives base + 1, and a parameter of 3 gives -1.
            target.storage = storage >= 0 && storage < kStoragesPerKind ? base + storage : -1;
            target.args.erase(target.args.begin());
        }
    } else if (category == "CH") {
        known = FindOp(kCallHistory, command.kind, command.sub, target.op);
        // Here a missing or text first parameter is refused even when the kind/sub pair is
        // unknown.
        if (!command.IsNumber(0)) {
            return false;
        }
        int32_t list = command.params[0].number;
        target.storage = list >= 0 && list < kStoragesPerKind ? kStorageChMissed + list : -1;
        target.args.erase(target.args.begin());
    } else if (category == "CLD" || category == "TDL" || category == "NP") {
        known = FindOp(kOrganizer, command.kind, command.sub, target.op);
        target.storage = category == "CLD"   ? kStorageCalendar
                         : category == "TDL" ? kStorageTodo
                                             : kStorageNotepad;
    }
    target.key =
        category + "/" + std::to_string(command.kind) + "/" + std::to_string(target.storage);
    return known;
}

bool CSimCustomExecutor::Run(const Target_s& target, Outcome_s& outcome) {
    const CSimStorage& storage = phone_.Storage(target.storage);
    bool present = phone_.IsStoragePresent(target.storage);
    switch (target.op) {
    case Op::kSelect:
        return Select(target, outcome);
    case Op::kCapacity:
        // An absent storage reports capacity 0 with status OK, while kUsed reports it as absent.
        outcome.params.push_back(Number(present ? storage.Capacity() : 0));
        return target.args.empty();
    case Op::kUsed:
        if (present) {
            outcome.params.push_back(Number(storage.Used()));
        } else {
            outcome.status = kSimStatusAbsent;
        }
        return target.args.empty();
    case Op::kNextUsed:
        return NextUsed(target, outcome);
    case Op::kFieldList:
        return FieldList(target, outcome);
    case Op::kRead:
        return Read(target, outcome);
    case Op::kWrite:
        return Write(target, outcome);
    case Op::kWriteParts:
        return WriteParts(target, outcome);
    case Op::kClear:
        return Clear(target, outcome);
    case Op::kClearAll:
        // Requires exactly one numeric argument.
        if (target.args.size() != 1 || target.args[0].isText) {
            return false;
        }
        if (!present) {
            outcome.status = kSimStatusAbsent;
        } else {
            phone_.Storage(target.storage).EraseAll();
        }
        return true;
    case Op::kSendSms:
        return SendSms(target, outcome);
    }
    return false;
}

// The selection is kept for later PB or SMS commands. An index outside 0 to 2 gives BadParameter.
// When the phone refuses selecting an absent SIM, 1 or 2 on a missing SIM gives Absent; 0 is
// always accepted.
bool CSimCustomExecutor::Select(const Target_s& target, Outcome_s& outcome) {
    if (target.args.size() != 1 || target.args[0].isText) {
        return false;
    }
    int32_t storage = target.args[0].number;
    if (storage < 0 || storage >= kStoragesPerKind) {
        outcome.status = kSimStatusBadParameter;
        return true;
    }
    if (phone_.RefusesAbsentSimSelection() && !phone_.IsSimPresent(storage) && storage != 0) {
        outcome.status = kSimStatusAbsent;
        return true;
    }
    if (target.category == "SMS") {
        selectedSms_ = storage;
    } else {
        selectedPb_ = storage;
    }
    return true;
}

bool CSimCustomExecutor::FieldList(const Target_s& target, Outcome_s& outcome) const {
    if (!target.args.empty()) {
        return false;
    }
    if (!phone_.IsStoragePresent(target.storage)) {
        outcome.status = kSimStatusAbsent;
        return true;
    }
    for (const SimField_s& field : phone_.Storage(target.storage).Fields()) {
        outcome.params.push_back(Number(field.id));
    }
    return true;
}

bool CSimCustomExecutor::NextUsed(const Target_s& target, Outcome_s& outcome) const {
    if (target.args.size() != 1 || target.args[0].isText) {
        return false;
    }
    if (!phone_.IsStoragePresent(target.storage)) {
        outcome.status = kSimStatusAbsent;
    } else {
        outcome.params.push_back(
            Number(phone_.Storage(target.storage).NextUsedAfter(target.args[0].number)));
    }
    return true;
}

// The checks run in this order: storage absent, index outside 1 to capacity, a status forced by
// the fault table, then no record. Any of them ends the reply without parameters. Otherwise the
// reply holds the index, then field 0 carrying the index as text if the storage has field 0, then
// each stored field as an id and encoded text pair.
bool CSimCustomExecutor::Read(const Target_s& target, Outcome_s& outcome) const {
    if (target.args.size() != 1 || target.args[0].isText) {
        return false;
    }
    const CSimStorage& storage = phone_.Storage(target.storage);
    int32_t index = target.args[0].number;
    const SimRecord* record = storage.Find(index);
    if (!phone_.IsStoragePresent(target.storage)) {
        outcome.status = kSimStatusAbsent;
    } else if (index < 1 || index > storage.Capacity()) {
        outcome.status = kSimStatusBadParameter;
    } else if (faults_.StatusAtRecord(target.storage, index, outcome.status)) {
        return true;
    } else if (!record) {
        outcome.status = kSimStatusNotFound;
    }
    if (outcome.status != kSimStatusOk) {
        return true;
    }
    outcome.params.push_back(Number(index));
    if (storage.FindField(0)) {
        outcome.params.push_back(Number(0));
        outcome.params.push_back(Text(std::to_string(index)));
    }
    // Stored fields the storage no longer lists, for example ones a Fields selection left out, are
    // skipped.
    for (const auto& [id, text] : *record) {
        const SimField_s* field = storage.FindField(id);
        if (!field) {
            continue;
        }
        outcome.params.push_back(Number(id));
        outcome.params.push_back(Text(EncodeWireText(text, field->quotedPrintable)));
    }
    return true;
}

bool CSimCustomExecutor::Write(const Target_s& target, Outcome_s& outcome) {
    std::vector<SimPair_s> pairs;
    if (target.args.empty() || !ReadPairs(target.args, 0, pairs)) {
        return false;
    }
    Store(target, pairs, outcome);
    return true;
}

// Needs at least four arguments: two numbers passed on to parts_.Add, then pairs read from
// argument 2 onward. When a part is only stored, record is cleared and the reply is OK. A rejected
// part gives BadParameter. Only a complete record leaves record filled, and callers act only when
// it is not empty.
bool CSimCustomExecutor::AddPart(const Target_s& target, Outcome_s& outcome,
                                 std::vector<SimPair_s>& record) {
    std::vector<SimPair_s> pairs;
    if (target.args.size() < 4 || target.args[0].isText || target.args[1].isText ||
        !ReadPairs(target.args, 2, pairs)) {
        return false;
    }
    switch (parts_.Add(target.key, target.args[0].number, target.args[1].number, pairs, record)) {
    case CSimPartAssembler::kPartStored:
        break;
    case CSimPartAssembler::kRecordComplete:
        return true;
    case CSimPartAssembler::kPartRejected:
        outcome.status = kSimStatusBadParameter;
        break;
    }
    record.clear();
    return true;
}

bool CSimCustomExecutor::WriteParts(const Target_s& target, Outcome_s& outcome) {
    std::vector<SimPair_s> record;
    if (!AddPart(target, outcome, record)) {
        return false;
    }
    if (!record.empty()) {
        Store(target, record, outcome);
    }
    return true;
}

// Pair 0 carries the index in decimal, and every other id must be a field of the storage; empty
// values are not stored. A call log always puts the record first and reports index 1. A value of 0
// from LowestFree is taken as no free slot, giving Full. The fault table can still force a status
// before anything is stored. On success the reply carries the index used.
void CSimCustomExecutor::Store(const Target_s& target, const std::vector<SimPair_s>& pairs,
                               Outcome_s& outcome) {
    CSimStorage& storage = phone_.Storage(target.storage);
    if (!phone_.IsStoragePresent(target.storage)) {
        outcome.status = kSimStatusAbsent;
        return;
    }
    if (faults_.IsStorageFull(target.storage)) {
        outcome.status = kSimStatusFull;
        return;
    }
    SimRecord record;
    int32_t index = 0;
    for (const SimPair_s& pair : pairs) {
        const SimField_s* field = storage.FindField(pair.id);
        if (pair.id == 0 ? !ParseDecimal(pair.wire, index) : !field) {
            outcome.status = kSimStatusBadParameter;
            return;
        }
        if (pair.id != 0 && !pair.wire.empty()) {
            record[pair.id] = DecodeWireText(pair.wire, field->quotedPrintable);
        }
    }
    // A call log puts what it is given first, whatever index came with it; elsewhere 0 and -1
    // leave the choice of the slot to the phone.
    if (IsCallLog(target.storage)) {
        index = 1;
    } else if (index == 0 || index == -1) {
        index = storage.LowestFree();
    } else if (index < 1 || index > storage.Capacity()) {
        outcome.status = kSimStatusBadParameter;
    }
    if (outcome.status == kSimStatusOk && index == 0) {
        outcome.status = kSimStatusFull;
    }
    if (outcome.status != kSimStatusOk ||
        faults_.StatusAtRecord(target.storage, index, outcome.status)) {
        return;
    }
    if (IsCallLog(target.storage)) {
        storage.PushNewest(std::move(record));
    } else {
        storage.Put(index, std::move(record));
    }
    outcome.params.push_back(Number(index));
}

// Checks in the same order as Read. A call log removes by position; other storages erase by index.
bool CSimCustomExecutor::Clear(const Target_s& target, Outcome_s& outcome) {
    if (target.args.size() != 1 || target.args[0].isText) {
        return false;
    }
    CSimStorage& storage = phone_.Storage(target.storage);
    int32_t index = target.args[0].number;
    if (!phone_.IsStoragePresent(target.storage)) {
        outcome.status = kSimStatusAbsent;
    } else if (index < 1 || index > storage.Capacity()) {
        outcome.status = kSimStatusBadParameter;
    } else if (faults_.StatusAtRecord(target.storage, index, outcome.status)) {
        return true;
    } else if (!storage.Find(index)) {
        outcome.status = kSimStatusNotFound;
    } else if (IsCallLog(target.storage)) {
        storage.RemoveAtPosition(index);
    } else {
        storage.Erase(index);
    }
    return true;
}

// Assembles parts through AddPart, as WriteParts does. Kind 5 gives it a key of its own.
bool CSimCustomExecutor::SendSms(const Target_s& target, Outcome_s& outcome) {
    std::vector<SimPair_s> message;
    if (!AddPart(target, outcome, message)) {
        return false;
    }
    if (!message.empty()) {
        Deliver(target, message, outcome);
    }
    return true;
}

void CSimCustomExecutor::Deliver(const Target_s& target, const std::vector<SimPair_s>& pairs,
                                 Outcome_s& outcome) {
    // Field ids of the SMS pairs: 0 is the number, 1 the coding, 2 the text.
    enum { kNumberField, kCodingField, kTextField };
    SimSentSms_s sms;
    // An SMS goes out through the SIM of the selected storage; from the phone memory, SIM 1.
    sms.slot = std::max(SimSlotOfStorage(target.storage), 1);
    std::string number;
    bool codingGiven = false;
    bool knownFields = true;
    for (const SimPair_s& pair : pairs) {
        if (pair.id == kNumberField) {
            number = pair.wire;
        } else if (pair.id == kCodingField) {
            // The coding must parse; a later coding pair overrides an earlier one. The text is
            // always decoded as quoted-printable.
            codingGiven = ParseDecimal(pair.wire, sms.coding);
        } else if (pair.id == kTextField) {
            sms.text = DecodeWireText(pair.wire, true);
        } else {
            knownFields = false;
        }
    }
    // SIM presence is checked before the parameters, so an absent SIM gives Absent even for a bad
    // number. A successful send replies with no parameters.
    if (!phone_.IsSimPresent(sms.slot)) {
        outcome.status = kSimStatusAbsent;
        return;
    }
    if (!IsPhoneNumber(number) || !codingGiven || !knownFields) {
        outcome.status = kSimStatusBadParameter;
        return;
    }
    sms.number.assign(number.begin(), number.end());
    phone_.RecordSentSms(std::move(sms));
}
