/*
 * Spreads a record's field id and value pairs over record commands within the text and parameter
 * limits. Add appends to the current command through AppendPair and calls StartCommand when a
 * command is full. pairs_ keeps every pair in order and commandStarts_ the index of each command's
 * first pair, so GetCommand can slice command n back out for BuildPackedParams.
 */
#include "CmdPacker.h"

namespace {

// A command needs room for at least an id, a comma, two quotes and one character more.
constexpr size_t kPairOverhead = 5;
// The comma between id and value and the two quotes around the value.
constexpr size_t kCutOverhead = 3;

} // namespace

void CmdPacker::Add(int fieldId, const std::wstring& value) {
    const std::wstring idText = std::to_wstring(fieldId);
    std::wstring rest = value;
    // An empty value still goes out as one pair.
    bool added = false;
    // added forces one pass for an empty value; otherwise the loop runs until rest is used up.
    while (!added || !rest.empty()) {
        const size_t room = kTextLimit - currentText_.size();
        // Opens a new command once a one-character pair or two more parameters would not fit,
        // which caps a command at 8 pairs.
        if (room < idText.size() + kPairOverhead || currentParams_ + 2 > kParamLimit) {
            StartCommand();
            continue;
        }
        const std::wstring quoted = L"\"" + rest + L"\"";
        // The extra 1 counts the comma that separates this pair from the one before.
        if (idText.size() + quoted.size() + 1 < room) {
            pairs_.push_back({fieldId, rest});
            AppendPair(idText, quoted);
            rest.clear();
        } else {
            // Fills the room left after the id and its overhead: with room 100 and id 12, a
            // 95-character piece goes here.
            const size_t pieceLength = room - idText.size() - kCutOverhead;
            pairs_.push_back({fieldId, rest.substr(0, pieceLength)});
            AppendPair(idText, rest.substr(0, pieceLength));
            rest.erase(0, pieceLength);
        }
        added = true;
    }
}

void CmdPacker::StartCommand() {
    ++extraCommands_;
    currentText_.clear();
    // The new command's pairs start at the next index pushed into pairs_.
    commandStarts_.push_back(pairs_.size());
    currentParams_ = 0;
}

void CmdPacker::AppendPair(const std::wstring& idText, const std::wstring& text) {
    if (!currentText_.empty()) {
        currentText_ += L',';
    }
    currentText_ += idText + L"," + text;
    currentParams_ += 2;
}

void CmdPacker::GetCommand(int n, std::vector<SubParam_s>& out) const {
    out.clear();
    if (n < 0 || static_cast<size_t>(n) >= commandStarts_.size()) {
        return;
    }
    const size_t first = commandStarts_[n];
    const size_t end =
        static_cast<size_t>(n) + 1 < commandStarts_.size() ? commandStarts_[n + 1] : pairs_.size();
    out.assign(pairs_.begin() + first, pairs_.begin() + end);
}

void BuildPackedParams(const CmdPacker& packer, int n, bool numbered, CmdParamList& params) {
    params.Clear();
    if (numbered || packer.GetCommandCount() > 1) {
        params.AddInt(packer.GetCommandCount(), 0);
        params.AddInt(n + 1, 0);
    }
    std::vector<SubParam_s> pairs;
    packer.GetCommand(n, pairs);
    for (const SubParam_s& pair : pairs) {
        params.AddInt(pair.FieldID, 0);
        params.AddString(pair.Value, 0);
    }
}
