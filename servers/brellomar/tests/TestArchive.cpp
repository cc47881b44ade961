/*
 * Builds and parses theme archives byte by byte for the tests, separately from the server's own
 * writer and reader. Integers are little-endian 32-bit values, and text fields are 260 UTF-16
 * characters at fixed offsets. The layout is a four-byte lead, the entry count at 4, zero words at
 * 8 and 12, and the root name at 16. Each entry then holds a path, a size at +520 and an offset at
 * +524, and the bodies follow the table. CraftArchive can set wrong sizes and offsets on purpose,
 * while ReadArchive checks the header with EXPECTs and stops at a truncated table.
 */
#include "TestArchive.h"

#include <gtest/gtest.h>

namespace brellomar::test {
namespace {

constexpr std::size_t kPathChars = 260;

// The low byte is written first, and text beyond 260 characters is dropped. No terminator is
// written; the zero-filled field ends a shorter text. The indexing is unchecked, so the field's
// 520 bytes must lie within the buffer.
void PutText(Bytes& bytes, std::size_t offset, const std::wstring& text) {
    for (std::size_t i = 0; i < text.size() && i < kPathChars; ++i) {
        bytes[offset + 2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        bytes[offset + 2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
}

// Reads at most 260 characters and stops at the first zero character.
std::wstring TextAt(const Bytes& bytes, std::size_t offset) {
    std::wstring text;
    for (std::size_t i = 0; i < kPathChars; ++i) {
        const wchar_t c =
            static_cast<wchar_t>(bytes[offset + 2 * i] | (bytes[offset + 2 * i + 1] << 8));
        if (c == 0) {
            break;
        }
        text += c;
    }
    return text;
}

} // namespace

// The value is built from byte 3 down: 01 00 00 00 gives 1, and FF FF FF FF gives -1. at() throws
// on a short buffer.
std::int32_t Int32At(const Bytes& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes.at(offset + i);
    }
    return static_cast<std::int32_t>(value);
}

void PutInt32At(Bytes& bytes, std::size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(offset + i) =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

Bytes CraftArchive(const std::vector<CraftedEntry>& entries) {
    // The table is zero-filled up to bodiesStart, and the bodies are appended in entry order.
    const std::size_t bodiesStart = kHeaderAndName + kEntryBytes * entries.size();
    Bytes archive(bodiesStart, 0);
    archive[0] = archive[1] = archive[2] = '+';
    archive[3] = 0x01;
    PutInt32At(archive, 4, static_cast<std::int32_t>(entries.size()));
    std::int32_t next = static_cast<std::int32_t>(bodiesStart);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CraftedEntry& entry = entries[i];
        const std::size_t at = kHeaderAndName + kEntryBytes * i;
        PutText(archive, at, entry.path);
        // By default an entry gets its body length and a running offset: bodies "abc" and "defgh"
        // get offsets bodiesStart and bodiesStart + 3.
        PutInt32At(archive, at + 520,
                   entry.size.value_or(static_cast<std::int32_t>(entry.body.size())));
        PutInt32At(archive, at + 524, entry.offset.value_or(next));
        // next advances by the real body length even when an entry's offset is overridden.
        next += static_cast<std::int32_t>(entry.body.size());
        archive.insert(archive.end(), entry.body.begin(), entry.body.end());
    }
    return archive;
}

ArchiveContents ReadArchive(const Bytes& archive) {
    ArchiveContents contents;
    EXPECT_GE(archive.size(), kHeaderAndName);
    // After the failed expectation, the function returns so nothing is read past the buffer.
    if (archive.size() < kHeaderAndName) {
        return contents;
    }
    EXPECT_EQ(archive[0], '+');
    EXPECT_EQ(archive[1], '+');
    EXPECT_EQ(archive[2], '+');
    EXPECT_EQ(archive[3], 0x01);
    contents.entryCount = Int32At(archive, 4);
    EXPECT_EQ(Int32At(archive, 8), 0);
    EXPECT_EQ(Int32At(archive, 12), 0);
    contents.rootName = TextAt(archive, 16);
    // A negative count reads no entries.
    for (std::int32_t i = 0; i < contents.entryCount; ++i) {
        const std::size_t at = kHeaderAndName + kEntryBytes * static_cast<std::size_t>(i);
        EXPECT_LE(at + kEntryBytes, archive.size());
        if (at + kEntryBytes > archive.size()) {
            break;
        }
        contents.entries.push_back(
            {TextAt(archive, at), Int32At(archive, at + 520), Int32At(archive, at + 524)});
    }
    return contents;
}

} // namespace brellomar::test
