// Joins a record that arrives as field id and value pairs, in one command or as parts 1..n of
// several. A value too long for one command is cut into pieces that follow each other under the
// same field id, the last pair of one part and the first of the next; they are joined back in
// their wire form, so a quoted-printable escape cut in two comes back whole.
#pragma once

#include "SimRecordCommand.h"

#include <cstdint>
#include <string>
#include <vector>

struct SimPair_s {
    int32_t id = 0;
    std::string wire; // the value as it crossed the line
};

// The pairs of parameters [first, end), pieces under the same id joined; false when they are not
// a sequence of integer ids each followed by a text.
bool ReadPairs(const std::vector<SimParam_s>& params, size_t first, std::vector<SimPair_s>& pairs);

class CSimPartAssembler {
public:
    enum Result { kPartStored, kRecordComplete, kPartRejected };

    // Adds the pairs of part `part` of `total` of a record addressed by `key` (the command's
    // category, kind and storage). Part 1 starts a new record and drops any unfinished one; a
    // later part must follow the previous one of the same record. The last part hands the
    // joined pairs over.
    Result Add(const std::string& key, int32_t total, int32_t part,
               const std::vector<SimPair_s>& pairs, std::vector<SimPair_s>& record);

private:
    void Drop();

    std::string key_;
    int32_t total_ = 0;
    int32_t nextPart_ = 0;
    std::vector<SimPair_s> pairs_;
};
