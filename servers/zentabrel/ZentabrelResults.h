// Result codes of Zentabrel's Encode and Decode (the plErrCode of IZentabrelSvr).
#pragma once

namespace zentabrel {

inline constexpr long kResultOk = 0;
inline constexpr long kResultInputNotFound = 4096; // 0x1000
// Not a coded file, or one whose header, counts and bit stream do not agree.
inline constexpr long kResultNotCodedFile = 4097; // 0x1001
inline constexpr long kResultCannotOpen = 4099;   // 0x1003: input unreadable, output not written
// The data holds 2^31 bytes or more, or does not fit in memory.
inline constexpr long kResultTooLarge = 4100; // 0x1004

} // namespace zentabrel
