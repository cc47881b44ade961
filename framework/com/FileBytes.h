// Reading a whole file into memory, for the servers and the program alike. Every file format of
// the system counts its positions in 32 bits, so a file of 2^31 bytes or more is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace com {

enum class FileRead {
    Ok,
    NotFound, // no such file or folder on the path
    Failed,   // it cannot be opened or read whole; GetLastError tells why
    TooLarge, // 2^31 bytes or more, or no memory for them
};

// The file's bytes; on anything but FileRead::Ok the vector is empty.
FileRead ReadFileBytes(const std::wstring& path, std::vector<uint8_t>& bytes);

} // namespace com
