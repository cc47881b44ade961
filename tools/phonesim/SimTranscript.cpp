/*
 * Keeps the transcript and turns it into text. Add stamps each entry with the milliseconds since
 * the transcript was constructed, keeps it, and hands it to the listener if one is set.
 * FormatEntry makes one entry a single line: a seconds.milliseconds stamp, a kind mark, then the
 * text with control characters escaped. Format joins every entry that way, one per line.
 */
#include "SimTranscript.h"

#include <cstdio>

namespace {

// A backslash is escaped as \x5C too, so a literal backslash in the text cannot be mistaken for
// one of the \r, \n or \xHH escapes.
std::string ShowControls(const std::string& text) {
    std::string shown;
    for (unsigned char c : text) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c < 0x20 || c == 0x7F || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

char KindMark(SimTranscriptKind kind) {
    switch (kind) {
    case SimTranscriptKind::kCommand:
        return '>';
    case SimTranscriptKind::kReply:
        return '<';
    case SimTranscriptKind::kEvent:
        return '!';
    }
    return '?';
}

} // namespace

void CSimTranscript::Add(SimTranscriptKind kind, std::string text) {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start_);
    entries_.push_back({static_cast<uint32_t>(elapsed.count()), kind, std::move(text)});
    if (listener_)
        listener_(entries_.back());
}

std::string CSimTranscript::FormatEntry(const SimTranscriptEntry_s& entry) {
    char stamp[32];
    // The stamp splits the milliseconds, so 1234 ms prints as "[   1.234]" followed by the kind
    // mark.
    std::snprintf(stamp, sizeof stamp, "[%4u.%03u] %c ", entry.elapsedMs / 1000,
                  entry.elapsedMs % 1000, KindMark(entry.kind));
    return stamp + ShowControls(entry.text);
}

std::string CSimTranscript::Format() const {
    std::string text;
    for (const SimTranscriptEntry_s& entry : entries_)
        text += FormatEntry(entry) + "\n";
    return text;
}
