#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// In XON/XOFF mode the line itself swallows the flow-control bytes, so payload bytes 0x11 (XON),
// 0x13 (XOFF) and the escape byte 0x1B travel as 0x1B followed by the byte XOR 0x20.

// The bytes as they go onto the line.
std::vector<uint8_t> EscapeXonXoff(std::span<const uint8_t> bytes);

// Decodes what the line delivers, read by read. A read may end just after an escape byte; its
// partner then comes with the next read, so the decoder carries the escape over.
class XonXoffUnescaper {
public:
    // Decodes in place; returns the decoded length (never more than bytes.size()).
    size_t Decode(std::span<uint8_t> bytes);
    void Reset() { escapePending_ = false; }

private:
    bool escapePending_ = false;
};
