// The test mode's journal: one line per call of the component, appended to a file as UTF-8, so
// that a test can read what the program asked for. A password never reaches it: the journal says
// only whether the password given is the one the test expects.
#pragma once

#include <string>
#include <string_view>

class CDialJournal {
public:
    // An empty path journals nothing. expectedPassword is the one the test expects the program
    // to hand over.
    explicit CDialJournal(std::wstring path, std::wstring expectedPassword = L"")
        : path_(std::move(path)), expectedPassword_(std::move(expectedPassword)) {}

    void Write(const std::wstring& line) const;

    // How a password appears in the journal: "<password matches>" or "<password differs>", so
    // that a program handing over an empty, a still-protected or a wrong one shows.
    std::wstring ShowPassword(std::wstring_view password) const;

private:
    std::wstring path_;
    std::wstring expectedPassword_;
};
