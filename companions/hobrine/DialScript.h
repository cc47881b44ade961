// The script that the test mode plays instead of dialling: the states to report, each with an
// error code (0 for none).
#pragma once

#include <string>
#include <vector>

struct DialStep {
    long state = 0;
    long error = 0;
};

// Reads "0,1,2:678": steps separated by commas, each a state optionally followed by ":" and an
// error code, in decimal. Blanks around the pieces are ignored; a piece that is not a number
// ends the script there, so a mistyped script cannot report states it does not say.
std::vector<DialStep> ParseDialScript(const std::wstring& script);
