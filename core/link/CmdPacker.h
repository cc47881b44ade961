// The write-command packer: a record that is written to the phone (and an SMS that is sent)
// travels as field id and value pairs in record commands, and one command carries at most 8
// pairs and about 400 characters of pair text. CmdPacker spreads one record's pairs over as many
// commands as they need; a value too long for the room left in a command is cut into pieces that
// go into consecutive commands under the same field id, and the phone joins them.
//
//     CmdPacker packer;
//     packer.Add(0, L"5");                       // the index field first
//     packer.Add(1, EncodePhoneText(name));
//     for (int j = 0; j < packer.GetCommandCount(); ++j) {
//         CmdParamList params;
//         BuildPackedParams(packer, j, false, params);
//         ... write command: sub 0 when there is one command, else the part-write sub
//     }
#pragma once

#include "CmdParamList.h"

#include <string>
#include <vector>

// One pair of a record command: a field id (0 for the record's index) and the text to send.
struct SubParam_s {
    int FieldID = 0;
    std::wstring Value;
};

class CmdPacker {
public:
    // Most characters of pair text (ids, commas, quoted values) in one command.
    static constexpr int kTextLimit = 400;
    // Most parameters (ids and values together) in one command.
    static constexpr int kParamLimit = 16;

    // Adds the pair, cut as needed; an empty value still adds one pair.
    void Add(int fieldId, const std::wstring& value);
    int GetCommandCount() const { return extraCommands_ + 1; }
    // The pairs of command n; empty for an n outside 0 .. GetCommandCount() - 1.
    void GetCommand(int n, std::vector<SubParam_s>& out) const;

private:
    void StartCommand();
    void AppendPair(const std::wstring& idText, const std::wstring& text);

    std::wstring currentText_;
    int extraCommands_ = 0;
    int currentParams_ = 0;
    std::vector<SubParam_s> pairs_;
    std::vector<size_t> commandStarts_ = {0};
};

// The parameters of command n: its pairs, each id an integer and each value a text. When the
// record needs more than one command, or numbered is true (an SMS send is always numbered), the
// command count and the part number n + 1 come first.
void BuildPackedParams(const CmdPacker& packer, int n, bool numbered, CmdParamList& params);
