/*
 * Reads and writes line-based text through a Win32 file handle with its own read buffer. Open
 * turns the flags into CreateFile arguments and, when reading text, checks the byte-order mark to
 * choose how lines are decoded. Reads pull 64 KiB chunks into buffer_, consume them from
 * bufferPos_ and count bytesRead_, so the mark is skipped only at the very start. A failed read
 * sets a flag that lasts until Close. Writes go straight to the file, either as UTF-16 after a
 * mark or converted to the set code page.
 */
#include "StdioFileEx.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr size_t kReadChunk = 64 * 1024;
constexpr uint8_t kUnicodeMark[] = {0xFF, 0xFE};
constexpr uint8_t kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

DWORD DesiredAccess(int flags) {
    // Read-write wins over write; with neither flag the file is opened for reading only.
    if ((flags & CStdioFileEx::kModeReadWrite) != 0) {
        return GENERIC_READ | GENERIC_WRITE;
    }
    return (flags & CStdioFileEx::kModeWrite) != 0 ? GENERIC_WRITE : GENERIC_READ;
}

DWORD ShareMode(int flags) {
    // Only the bits 0x70 hold the share choice. With no share flag the default shares both reading
    // and writing.
    switch (flags & 0x70) {
    case CStdioFileEx::kShareExclusive:
        return 0;
    case CStdioFileEx::kShareDenyWrite:
        return FILE_SHARE_READ;
    case CStdioFileEx::kShareDenyRead:
        return FILE_SHARE_WRITE;
    default:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    }
}

DWORD CreationDisposition(int flags) {
    if ((flags & CStdioFileEx::kModeCreate) == 0) {
        return OPEN_EXISTING;
    }
    return (flags & CStdioFileEx::kModeNoTruncate) != 0 ? OPEN_ALWAYS : CREATE_ALWAYS;
}

// Drops "\r\n", or else one final "\r" or "\n".
void DropLineEnd(std::wstring& line) {
    // Example: L"a\r\n" and L"a\n" both become L"a", while L"a\n\r" loses only its last "\r".
    if (line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n') {
        line.resize(line.size() - 2);
    } else if (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.pop_back();
    }
}

} // namespace

TextMark ReadTextMark(const std::wstring& path) {
    const win32::UniqueHandle file = win32::OwnFileHandle(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return TextMark::kNone;
    }
    uint8_t start[sizeof(kUtf8Mark)] = {};
    DWORD read = 0;
    if (!ReadFile(file.get(), start, sizeof(start), &read, nullptr)) {
        return TextMark::kNone;
    }
    // A file of two bytes can still be UTF-16 but not UTF-8, since each mark is compared only when
    // that many bytes were read.
    const auto beginsWith = [&](const auto& mark) {
        return read >= sizeof(mark) && std::equal(std::begin(mark), std::end(mark), start);
    };
    if (beginsWith(kUnicodeMark)) {
        return TextMark::kUtf16;
    }
    if (beginsWith(kUtf8Mark)) {
        return TextMark::kUtf8;
    }
    return TextMark::kNone;
}

bool IsUnicodeTextFile(const std::wstring& path) {
    return ReadTextMark(path) == TextMark::kUtf16;
}

bool CStdioFileEx::Open(const std::wstring& path, int flags) {
    Close();
    mark_ = TextMark::kNone;
    // Files opened for writing are never checked for a mark, so mark_ stays kNone for them.
    const bool textReading = (flags & kTypeText) != 0 && (flags & (kModeCreate | kModeWrite)) == 0;
    if (textReading) {
        mark_ = ReadTextMark(path);
    }
    if (mark_ == TextMark::kUtf16) {
        flags = (flags & ~kTypeText) | kTypeBinary;
    }
    openFlags_ = flags;
    file_ = win32::OwnFileHandle(CreateFileW(path.c_str(), DesiredAccess(flags), ShareMode(flags),
                                             nullptr, CreationDisposition(flags),
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    return file_ != nullptr;
}

void CStdioFileEx::Close() {
    file_.reset();
    readFailed_ = false;
    buffer_.clear();
    bufferPos_ = 0;
    bytesRead_ = 0;
}

bool CStdioFileEx::FillBuffer() {
    if (!file_) {
        return false;
    }
    // Consumed bytes are dropped first, so the buffer holds only the unread tail and the new
    // chunk.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<ptrdiff_t>(bufferPos_));
    bufferPos_ = 0;
    const size_t kept = buffer_.size();
    buffer_.resize(kept + kReadChunk);
    DWORD read = 0;
    const BOOL ok = ReadFile(file_.get(), buffer_.data() + kept, static_cast<DWORD>(kReadChunk),
                             &read, nullptr);
    buffer_.resize(kept + (ok ? read : 0));
    // A failed read is no end of the file: taken as one, an import would go on with part of it.
    readFailed_ = readFailed_ || !ok;
    // False both at the end of the file and on failure; only readFailed_ tells the two apart.
    return ok && read > 0;
}

bool CStdioFileEx::HasBytes(size_t count) {
    while (buffer_.size() - bufferPos_ < count) {
        if (!FillBuffer()) {
            return false;
        }
    }
    return true;
}

bool CStdioFileEx::ReadString(std::wstring& line) {
    if (!ReadLineWithEnd(line)) {
        return false;
    }
    DropLineEnd(line);
    return true;
}

bool CStdioFileEx::ReadLineWithEnd(std::wstring& line) {
    line.clear();
    const bool read = IsUnicodeFile() ? ReadUnicodeLine(line) : ReadCodePageLine(line);
    // The line a failure broke off is no line of the file.
    return read && !readFailed_;
}

// The mark at the start of the file is no text of it.
bool CStdioFileEx::SkipMark(size_t size) {
    // bytesRead_ is zero only before the first byte is taken, so later lines do not skip again. A
    // file shorter than its mark yields no line.
    if (bytesRead_ == 0) {
        if (!HasBytes(size)) {
            return false;
        }
        bufferPos_ += size;
        bytesRead_ += size;
    }
    return true;
}

bool CStdioFileEx::ReadUnicodeLine(std::wstring& line) {
    if (!SkipMark(sizeof(kUnicodeMark))) {
        return false;
    }
    bool any = false;
    while (HasBytes(sizeof(wchar_t))) { // an odd last byte is no character
        // Little-endian: the bytes 0x41 0x00 give L'A'. Only "\n" ends a line, and a "\r" before
        // it stays in the line for DropLineEnd.
        const wchar_t unit =
            static_cast<wchar_t>(buffer_[bufferPos_] | (buffer_[bufferPos_ + 1] << 8));
        bufferPos_ += sizeof(wchar_t);
        bytesRead_ += sizeof(wchar_t);
        any = true;
        line += unit;
        if (unit == L'\n') {
            break;
        }
    }
    return any;
}

bool CStdioFileEx::ReadCodePageLine(std::wstring& line) {
    if (IsUtf8File() && !SkipMark(sizeof(kUtf8Mark))) {
        return false;
    }
    std::string bytes;
    while (true) {
        if (!HasBytes(1)) {
            break;
        }
        const auto begin = buffer_.begin() + static_cast<ptrdiff_t>(bufferPos_);
        // When no "\n" is found, the whole rest is appended and the next chunk is read. A
        // multibyte character split between chunks is therefore whole before conversion.
        const auto newline = std::find(begin, buffer_.end(), '\n');
        const auto end = newline == buffer_.end() ? newline : newline + 1;
        bytes.append(begin, end);
        bytesRead_ += static_cast<uint64_t>(end - begin);
        bufferPos_ += static_cast<size_t>(end - begin);
        if (newline != buffer_.end()) {
            break;
        }
    }
    if (bytes.empty()) {
        return false;
    }
    // The mark chose the coding: a code page set for files without one does not change it.
    line = CodePageToText(bytes, IsUtf8File() ? kUtf8CodePage : codePage_);
    return true;
}

bool CStdioFileEx::WriteString(std::wstring_view text) {
    if (!file_) {
        return false;
    }
    if ((openFlags_ & kTypeUnicode) != 0) {
        // The mark goes out only when writing at offset zero. If the position cannot be read, no
        // mark is written.
        if (AtFileStart() && !WriteBytes(kUnicodeMark, sizeof(kUnicodeMark))) {
            return false;
        }
        return WriteBytes(text.data(), text.size() * sizeof(wchar_t));
    }
    // A text that converts to nothing could not be converted: nothing is written, and that is
    // no success.
    const std::string bytes = TextToCodePage(text, codePage_);
    return !(bytes.empty() && !text.empty()) && WriteBytes(bytes.data(), bytes.size());
}

bool CStdioFileEx::AtFileStart() const {
    LARGE_INTEGER position{};
    LARGE_INTEGER zero{};
    return SetFilePointerEx(file_.get(), zero, &position, FILE_CURRENT) && position.QuadPart == 0;
}

bool CStdioFileEx::WriteBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        // Each call writes at most 1 GiB so the count fits a DWORD. A write that takes zero bytes
        // ends the loop instead of repeating it.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file_.get(), bytes, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}
