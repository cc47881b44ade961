/*
 * Encodes bytes for an XON/XOFF line and decodes them back. EscapeXonXoff replaces each reserved
 * byte with a two-byte pair, and XonXoffUnescaper undoes that in place, carrying a pending escape
 * from one call to the next. For example, 0x11 becomes 0x1B 0x31 and 0x1B becomes 0x1B 0x3B.
 */
#include "XonXoffEscape.h"

namespace {
constexpr uint8_t kXon = 0x11;
constexpr uint8_t kXoff = 0x13;
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kEscapeFlip = 0x20;

bool NeedsEscape(uint8_t byte) {
    return byte == kXon || byte == kXoff || byte == kEscape;
}
} // namespace

std::vector<uint8_t> EscapeXonXoff(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> line;
    // The reserve is twice the input size, the worst case, when every byte needs an escape.
    line.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        if (NeedsEscape(byte)) {
            line.push_back(kEscape);
            line.push_back(byte ^ kEscapeFlip);
        } else {
            line.push_back(byte);
        }
    }
    return line;
}

size_t XonXoffUnescaper::Decode(std::span<uint8_t> bytes) {
    size_t decoded = 0;
    for (uint8_t byte : bytes) {
        if (escapePending_) {
            // decoded never passes the read position, so writing back into the same span never
            // overwrites a byte still to be read.
            bytes[decoded++] = byte ^ kEscapeFlip;
            escapePending_ = false;
        } else if (byte == kEscape) {
            escapePending_ = true;
        } else {
            bytes[decoded++] = byte;
        }
    }
    return decoded;
}
