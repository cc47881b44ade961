// The test mode's journal: one line per call of the component, appended to a file as UTF-8, so
// that a test can read what the program asked for. A password never reaches it.
#pragma once

#include <string>

class CDialJournal {
public:
    // An empty path journals nothing.
    explicit CDialJournal(std::wstring path) : path_(std::move(path)) {}

    void Write(const std::wstring& line) const;

    // How a password appears in the journal, whatever its length.
    static constexpr wchar_t kMaskedPassword[] = L"********";

private:
    std::wstring path_;
};
