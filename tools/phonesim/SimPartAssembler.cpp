/*
 * Turns record-command parameters into field pairs and puts multi-part records back together.
 * ReadPairs joins the pieces inside one command, and CSimPartAssembler::Add does the same joining
 * across parts 1..total. It keeps one unfinished record at a time under its key. Any rejected part
 * discards what was gathered, so the sender must start again at part 1.
 */
#include "SimPartAssembler.h"

namespace {

// More parts than this is no record the program sends: a 400-character part carries at least
// 390 characters of value, so 255 parts hold some 100,000 characters.
constexpr int32_t kMaxParts = 255;

} // namespace

namespace {

// Appends only when the id repeats right after the last pair; the same id further back starts a
// new pair. For example, (5,"ab"),(5,"cd"),(6,"x") becomes (5,"abcd"),(6,"x").
void JoinPair(std::vector<SimPair_s>& pairs, int32_t id, const std::string& wire) {
    if (!pairs.empty() && pairs.back().id == id)
        pairs.back().wire += wire;
    else
        pairs.push_back({id, wire});
}

} // namespace

bool ReadPairs(const std::vector<SimParam_s>& params, size_t first, std::vector<SimPair_s>& pairs) {
    pairs.clear();
    // first equal to the size means no pairs and succeeds; an odd remainder leaves an id with no
    // text.
    if (first > params.size() || (params.size() - first) % 2 != 0)
        return false;
    for (size_t i = first; i < params.size(); i += 2) {
        if (params[i].isText || !params[i + 1].isText)
            return false;
        JoinPair(pairs, params[i].number, params[i + 1].text);
    }
    return true;
}

CSimPartAssembler::Result CSimPartAssembler::Add(const std::string& key, int32_t total,
                                                 int32_t part, const std::vector<SimPair_s>& pairs,
                                                 std::vector<SimPair_s>& record) {
    // An out-of-range part also discards the record in progress, not only itself.
    if (total < 1 || total > kMaxParts || part < 1 || part > total) {
        Drop();
        return kPartRejected;
    }
    if (part == 1) {
        Drop();
        key_ = key;
        total_ = total;
    } else if (key != key_ || total != total_ || part != nextPart_) {
        Drop();
        return kPartRejected;
    }
    // Joining against pairs_ lets a value cut between the last pair of one part and the first pair
    // of the next come back whole.
    for (const SimPair_s& pair : pairs)
        JoinPair(pairs_, pair.id, pair.wire);
    nextPart_ = part + 1;
    if (part < total)
        return kPartStored;
    // record is written only here, on completion. Drop after the move leaves pairs_ empty for the
    // next record.
    record = std::move(pairs_);
    Drop();
    return kRecordComplete;
}

void CSimPartAssembler::Drop() {
    key_.clear();
    total_ = 0;
    nextPart_ = 0;
    pairs_.clear();
}
