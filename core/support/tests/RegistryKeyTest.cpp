/*
 * Tests CRegistryKey against a scratch key. PutRaw and RawType go straight through the Win32
 * registry API, so the class's reads can be checked on values it did not write, and its writes can
 * be checked for stored type and byte size. The tests cover the closed state, round trips of each
 * value type, refusals of missing, mistyped and oversized values, subkey listing, and a key the
 * user may only read. Each test starts with key_ closed.
 */
#include "RegistryKey.h"

#include "ScratchRegistryKey.h"

#include <gtest/gtest.h>

#include <sddl.h>

namespace {

class RegistryKeyTest : public testing::Test {
protected:
    // Stores a value directly, bypassing the class under test.
    void PutRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetKeyValueW(scratch_.Root(), scratch_.Path().c_str(), name, type, data, size),
                  ERROR_SUCCESS);
    }
    // Asks only for type and size by passing null data, and clears size first. If the query fails,
    // REG_NONE comes back.
    DWORD RawType(const wchar_t* name, DWORD& size) {
        DWORD type = REG_NONE;
        size = 0;
        EXPECT_EQ(RegGetValueW(scratch_.Root(), scratch_.Path().c_str(), name, RRF_RT_ANY, &type,
                               nullptr, &size),
                  ERROR_SUCCESS);
        return type;
    }

    // key_ is destroyed before scratch_, so its handle is closed before the scratch key is torn
    // down.
    ScratchRegistryKey scratch_;
    CRegistryKey key_;
};

// A failed read clears its output: 0, an empty text, an empty byte list or an empty list. Close on
// a key that is not open still returns true.
TEST_F(RegistryKeyTest, ClosedKeyFailsAndClearsOutputs) {
    DWORD value = 7;
    std::wstring text = L"old";
    std::vector<BYTE> data = {1};
    std::vector<std::wstring> list = {L"old"};
    EXPECT_FALSE(key_.GetDword(L"x", value));
    EXPECT_FALSE(key_.GetString(L"x", text));
    EXPECT_FALSE(key_.GetBinary(L"x", data));
    EXPECT_FALSE(key_.GetSubKeys(L"", list));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(text, L"");
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(key_.SetDword(L"x", 1));
    EXPECT_FALSE(key_.SetString(L"x", L"a"));
    EXPECT_TRUE(key_.Close());

    // Open does not create the key; only Create does.
    EXPECT_FALSE(key_.Open(scratch_.Root(), scratch_.Path())) << "the key does not exist yet";
    EXPECT_FALSE(key_.IsOpen());
}

TEST_F(RegistryKeyTest, ValuesRoundTrip) {
    ASSERT_TRUE(key_.Create(scratch_.Root(), scratch_.Path()));
    const std::vector<BYTE> bytes = {0, 1, 2, 0xFF};
    EXPECT_TRUE(key_.SetDword(L"Number", 0xFFFFFFFFu));
    EXPECT_TRUE(key_.SetString(L"Text", L"Ab \u00e9\u4f60"));
    EXPECT_TRUE(key_.SetString(L"Empty", L""));
    EXPECT_TRUE(key_.SetBinary(L"Bytes", bytes));
    key_.Close();

    ASSERT_TRUE(key_.Open(scratch_.Root(), scratch_.Path()));
    DWORD number = 0;
    std::wstring text, empty = L"old";
    std::vector<BYTE> data;
    EXPECT_TRUE(key_.GetDword(L"Number", number));
    EXPECT_TRUE(key_.GetString(L"Text", text));
    EXPECT_TRUE(key_.GetString(L"Empty", empty));
    EXPECT_TRUE(key_.GetBinary(L"Bytes", data));
    EXPECT_EQ(number, 0xFFFFFFFFu);
    EXPECT_EQ(text, L"Ab \u00e9\u4f60");
    EXPECT_EQ(empty, L"");
    EXPECT_EQ(data, bytes);

    DWORD size = 0;
    EXPECT_EQ(RawType(L"Empty", size), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 2u) << "an empty text is stored with its terminator";
    EXPECT_EQ(RawType(L"Text", size), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 12u);
}

// Sizes passed to PutRaw are in bytes. The "Sz" value is L"1" plus its terminator, 4 bytes.
TEST_F(RegistryKeyTest, MissingWrongTypeAndOversizedValuesReadCleared) {
    const DWORD four = 4;
    const unsigned long long eight = 8;
    PutRaw(L"Dword", REG_DWORD, &four, sizeof(four));
    PutRaw(L"Qword", REG_QWORD, &eight, sizeof(eight));
    PutRaw(L"Sz", REG_SZ, L"1", 4);
    // String reads accept at most 2048 bytes of stored data. Longest is 1023 characters plus
    // terminator, exactly 2048 bytes, and reads back. TooLong is 1024 plus terminator, 2050 bytes,
    // and is refused.
    const std::wstring longest(1023, L'L');
    const std::wstring tooLong(1024, L'T');
    PutRaw(L"Longest", REG_SZ, longest.c_str(), 2048);
    PutRaw(L"TooLong", REG_SZ, tooLong.c_str(), 2050);
    // Followed by more text, so the registry does not count a terminator in.
    const std::wstring unterminated(1025, L'U');
    // Only the first 1024 characters are stored, with no terminator, and they read back as a
    // 1024-character text.
    PutRaw(L"Unterminated", REG_SZ, unterminated.c_str(), 2048);
    ASSERT_TRUE(key_.Open(scratch_.Root(), scratch_.Path()));

    DWORD value = 9;
    EXPECT_FALSE(key_.GetDword(L"Missing", value));
    EXPECT_EQ(value, 0u);
    value = 9;
    // An 8-byte REG_QWORD is not narrowed into a DWORD; the read fails and clears value.
    EXPECT_FALSE(key_.GetDword(L"Qword", value));
    EXPECT_EQ(value, 0u);
    // A REG_SZ holding digits is not parsed as a number.
    EXPECT_FALSE(key_.GetDword(L"Sz", value));

    std::wstring text = L"old";
    EXPECT_FALSE(key_.GetString(L"Dword", text));
    EXPECT_EQ(text, L"");
    EXPECT_TRUE(key_.GetString(L"Longest", text));
    EXPECT_EQ(text, longest);
    EXPECT_FALSE(key_.GetString(L"TooLong", text));
    EXPECT_EQ(text, L"");
    EXPECT_TRUE(key_.GetString(L"Unterminated", text));
    EXPECT_EQ(text, unterminated.substr(0, 1024));

    std::vector<BYTE> data = {1};
    EXPECT_FALSE(key_.GetBinary(L"Sz", data));
    EXPECT_TRUE(data.empty());
}

// With no subkeys, GetSubKeys reports false and empties the list. Once subkeys exist, each entry
// is the full path under the root.
TEST_F(RegistryKeyTest, SubKeysAreListedWithTheirFullPaths) {
    ASSERT_TRUE(key_.Create(scratch_.Root(), scratch_.Path()));
    std::vector<std::wstring> list = {L"old"};
    EXPECT_FALSE(key_.GetSubKeys(L"", list));
    EXPECT_TRUE(list.empty());

    CRegistryKey child;
    ASSERT_TRUE(child.Create(scratch_.Root(), scratch_.Path() + L"\\0000"));
    ASSERT_TRUE(child.Create(scratch_.Root(), scratch_.Path() + L"\\0001"));
    EXPECT_TRUE(key_.GetSubKeys(L"", list));
    EXPECT_EQ(list, (std::vector<std::wstring>{scratch_.Path() + L"\\0000",
                                               scratch_.Path() + L"\\0001"}));
    // No Parent key exists, yet the call succeeds and the first entry is the key's own subkey 0000
    // under "Parent". So the name given only shapes the prefix of each entry.
    EXPECT_TRUE(key_.GetSubKeys(L"Parent", list));
    EXPECT_EQ(list.front(), scratch_.Path() + L"\\Parent\\0000");
}

// The key's access list is replaced by a protected one that grants key-read access to everyone.
// Open must still succeed, now able only to read. owner keeps the full-access handle that was
// opened before the change and closes it at the end.
TEST_F(RegistryKeyTest, KeyTheUserMayOnlyReadOpensForReading) {
    PutRaw(L"Value", REG_SZ, L"kept", 10);
    HKEY raw = nullptr;
    ASSERT_EQ(RegOpenKeyExW(scratch_.Root(), scratch_.Path().c_str(), 0, KEY_ALL_ACCESS, &raw),
              ERROR_SUCCESS);
    const win32::UniqueRegKey owner(raw);
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly, nullptr));
    EXPECT_EQ(RegSetKeySecurity(raw, DACL_SECURITY_INFORMATION, readOnly), ERROR_SUCCESS);
    LocalFree(readOnly);

    ASSERT_TRUE(key_.Open(scratch_.Root(), scratch_.Path()));
    std::wstring text;
    EXPECT_TRUE(key_.GetString(L"Value", text));
    EXPECT_EQ(text, L"kept");
    EXPECT_FALSE(key_.SetString(L"Value", L"changed"));
}

} // namespace
