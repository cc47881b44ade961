// Word wrapping of a button caption to a pixel width, with the text measured by the caller (a
// device context in the program, a fixed-width measurer in tests).
#pragma once

#include <functional>
#include <string>

// The width in pixels of a line of text.
using TextMeasurer = std::function<int(const std::wstring& line)>;

// The line of text that starts at position (after leading spaces) and fits width. CR, CR LF and
// LF end a line and are consumed. A line that reaches width ends at its last space, the next
// line starting at that space; without a space it loses its last character to the next line, but
// never its first: a character wider than the whole width stands alone on its line. position
// moves past the line.
std::wstring NextTextLine(const std::wstring& text, size_t& position, int width,
                          const TextMeasurer& measure);

struct WrappedText {
    int lineCount = 0;
    std::wstring lines; // joined by "\n"
};

WrappedText WrapText(const std::wstring& text, int width, const TextMeasurer& measure);
