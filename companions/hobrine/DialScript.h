// The script that the test mode plays instead of dialling: the states to report, each with an
// error code (0 for none).
#pragma once

#include <string>
#include <vector>

struct DialStep {
    long state = 0;
    long error = 0;
    // Reports nothing: the script waits here until the test tells it to go on
    // (kTestScriptGoEvent), as a connection stays up until the other side hangs up.
    bool waitForTest = false;
    // Reports nothing either: the connection ends here, as when the other side hangs up.
    bool dropsConnection = false;
};

// Reads "0,1,2:678": steps separated by commas, each a state optionally followed by ":" and an
// error code, in decimal, or the word "wait" (a step that waits for the test) or "drop" (the
// connection ends without a report). Blanks around the pieces are ignored; a piece that is none of
// these ends the script there, so a mistyped script cannot report states it does not say.
std::vector<DialStep> ParseDialScript(const std::wstring& script);
