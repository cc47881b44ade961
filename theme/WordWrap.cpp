/*
 * Breaks text into lines that fit a pixel width. NextTextLine cuts one line and moves position
 * past it. WrapText calls it until the text runs out, joining the lines with "\n" and counting
 * them.
 */
#include "WordWrap.h"

std::wstring NextTextLine(const std::wstring& text, size_t& position, int width,
                          const TextMeasurer& measure) {
    // Skipping spaces makes the space at which the previous line broke vanish instead of starting
    // the next line.
    while (position < text.size() && text[position] == L' ') {
        ++position;
    }
    std::wstring line;
    bool reachedWidth = false;
    while (position < text.size()) {
        const wchar_t c = text[position++];
        if (c == L'\r' || c == L'\n') {
            if (c == L'\r' && position < text.size() && text[position] == L'\n') {
                ++position;
            }
            return line;
        }
        line += c;
        // The line is measured after each character, and the one that reaches width is then cut
        // back below.
        if (measure(line) >= width) {
            reachedWidth = true;
            break;
        }
    }
    // A line that ended at a line break or at the text's end is kept whole, as is one whose last
    // character is a space.
    if (!reachedWidth || line.back() == L' ') {
        return line;
    }
    const size_t space = line.rfind(L' ');
    if (space == std::wstring::npos || space == 0) {
        // Giving back the only character would leave the position where it was, for ever.
        if (line.size() > 1) {
            line.pop_back();
            --position;
        }
        return line;
    }
    // Example: "ab cd" reaches width at d, and the space is at 2. Position backs up 5 - 2 = 3, so
    // the next call starts at the space and skips it.
    position -= line.size() - space;
    line.resize(space);
    return line;
}

WrappedText WrapText(const std::wstring& text, int width, const TextMeasurer& measure) {
    WrappedText wrapped;
    size_t position = 0;
    while (position < text.size()) {
        std::wstring line = NextTextLine(text, position, width, measure);
        // An empty last line, such as one left by trailing spaces, is dropped. Empty lines in the
        // middle, from "a\n\nb", are kept.
        if (line.empty() && position >= text.size()) {
            break;
        }
        if (wrapped.lineCount > 0) {
            wrapped.lines += L'\n';
        }
        wrapped.lines += line;
        ++wrapped.lineCount;
    }
    return wrapped;
}
