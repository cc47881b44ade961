// CStdioFileEx: the line-oriented text file of CSV import and export. It reads UTF-16 files that
// begin with the byte-order mark 0xFEFF, UTF-8 files that begin with its mark, and byte text in a
// chosen code page, writes either UTF-16 with the mark (kTypeUnicode) or code-page text, and
// exchanges lines as UTF-16 strings.
//
//   CStdioFileEx file;
//   if (!file.Open(path, CStdioFileEx::kModeRead | CStdioFileEx::kShareDenyNone |
//                        CStdioFileEx::kTypeText)) { ... }
//   if (!file.IsUnicodeFile()) { file.SetCodePage(936); }
//   std::wstring line;
//   while (file.ReadString(line)) { ... }
//
// A file is either read or written through one object, not both.
#pragma once

#include "CodePageText.h"
#include "win32/Handles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The byte-order mark a text file begins with, which says how its text is coded.
enum class TextMark { kNone, kUtf16, kUtf8 };

class CStdioFileEx {
public:
    // Open flags.
    static constexpr int kModeRead = 0x0;
    static constexpr int kModeWrite = 0x1;
    static constexpr int kModeReadWrite = 0x2;
    static constexpr int kShareExclusive = 0x10;
    static constexpr int kShareDenyWrite = 0x20;
    static constexpr int kShareDenyRead = 0x30;
    static constexpr int kShareDenyNone = 0x40;
    static constexpr int kModeCreate = 0x1000;
    static constexpr int kModeNoTruncate = 0x2000; // with kModeCreate: keep an existing file
    static constexpr int kTypeText = 0x4000;
    static constexpr int kTypeBinary = 0x8000;
    static constexpr int kTypeUnicode = 0x20000; // WriteString writes UTF-16 with the mark

    // Opens the file. A file opened for text reading (kTypeText without kModeCreate or
    // kModeWrite) that begins with the mark of UTF-16 is read as UTF-16 (IsUnicodeFile); one that
    // begins with the mark of UTF-8 is read as UTF-8 whatever code page is set (IsUtf8File).
    bool Open(const std::wstring& path, int flags);
    void Close();

    // The next line without its line end ("\r\n", or one final "\r" or "\n"); false at the end
    // of the file, and when the file could not be read (ReadFailed). Lines are read whole,
    // however long.
    bool ReadString(std::wstring& line);
    // The same line with its end as the file has it ("\r\n", "\n", or none at the end of the
    // file), for text whose line breaks may belong to a value.
    bool ReadLineWithEnd(std::wstring& line);
    // A read failed: the lines read so far are not the whole file.
    bool ReadFailed() const { return readFailed_; }
    // Writes the text as it is (the caller supplies any "\r\n"); false when not all of it could
    // be written.
    bool WriteString(std::wstring_view text);

    void SetCodePage(int codePage) { codePage_ = codePage; }
    bool IsUnicodeFile() const { return mark_ == TextMark::kUtf16; }
    bool IsUtf8File() const { return mark_ == TextMark::kUtf8; }

private:
    bool FillBuffer();
    bool HasBytes(size_t count);
    bool ReadUnicodeLine(std::wstring& line);
    bool ReadCodePageLine(std::wstring& line);
    bool WriteBytes(const void* data, size_t size);
    bool AtFileStart() const;

    bool SkipMark(size_t size);

    win32::UniqueHandle file_;
    TextMark mark_ = TextMark::kNone;
    bool readFailed_ = false;
    int openFlags_ = 0;
    int codePage_ = kAnsiCodePage;
    std::vector<uint8_t> buffer_;
    size_t bufferPos_ = 0;
    uint64_t bytesRead_ = 0; // bytes taken from the file so far
};

// The mark the file begins with: the bytes 0xFF 0xFE (UTF-16, little-endian) or 0xEF 0xBB 0xBF
// (UTF-8); kNone for a file without one, a file that cannot be opened or is shorter.
TextMark ReadTextMark(const std::wstring& path);
// True when the file begins with the mark of UTF-16.
bool IsUnicodeTextFile(const std::wstring& path);
