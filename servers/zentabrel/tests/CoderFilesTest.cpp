// Encode and Decode on files: result codes, and that nothing is written, or left half written,
// when a call fails.
#include "HuffmanCoder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class CoderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name joins the process id and the test name, so tests and concurrent runs
        // never share files. remove_all first clears anything a crashed earlier run left under
        // that name.
        folder_ = fs::path(temp) / (L"zentabrel-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                    fs::path(info->name()).wstring());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Path(const wchar_t* name) const { return folder_ / name; }

    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Lets tests prove that a failed call left no extra or temporary file behind.
    size_t FilesInFolder() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }

    zentabrel::HuffmanCoder coder_;
    fs::path folder_;
};

TEST_F(CoderFiles, EncodesAndDecodesWholeFiles) {
    Write(Path(L"plain"), "abracadabra");
    ASSERT_EQ(coder_.EncodeFile(Path(L"plain"), Path(L"coded")), zentabrel::kResultOk);
    // 44 bytes: 16 for the header words, 5 entries of 5 bytes for a, b, c, d and r, and 3 stream
    // bytes.
    EXPECT_EQ(fs::file_size(Path(L"coded")), 44u);
    ASSERT_EQ(coder_.DecodeFile(Path(L"coded"), Path(L"back")), zentabrel::kResultOk);
    EXPECT_EQ(Read(Path(L"back")), "abracadabra");
}

// Four bytes, lowest first, the order the coded header uses.
std::string Int32(uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8),
            static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
}

// A file of one byte value is only a header: 21 bytes say how long the output is. It is written
// out in bounded pieces (here three whole ones and a short one), never held whole in memory.
TEST_F(CoderFiles, AFileOfOneByteValueDecodesToTheLengthItsHeaderClaims) {
    constexpr uint32_t kLength = (3u << 20) + 5;
    // Magic, header word 1, the length, one entry, then the entry 'a' with count kLength: 4 + 4 +
    // 4 + 4 + 1 + 4 = 21 bytes.
    const std::string coded =
        std::string("^o^\x01") + Int32(1) + Int32(kLength) + Int32(1) + "a" + Int32(kLength);
    ASSERT_EQ(coded.size(), 21u);
    Write(Path(L"coded"), coded);

    ASSERT_EQ(coder_.DecodeFile(Path(L"coded"), Path(L"out")), zentabrel::kResultOk);

    const std::string out = Read(Path(L"out"));
    EXPECT_EQ(out.size(), kLength);
    EXPECT_EQ(out.find_first_not_of('a'), std::string::npos);
    // Only coded and out remain, so no piece or temporary file is left behind.
    EXPECT_EQ(FilesInFolder(), 2u);
}

// Input and output are the same path in both directions. The count at the end shows the file was
// replaced, with no second file left.
TEST_F(CoderFiles, CodesAFileIntoItself) {
    Write(Path(L"data"), "Tavik keeps the contacts");
    ASSERT_EQ(coder_.EncodeFile(Path(L"data"), Path(L"data")), zentabrel::kResultOk);
    EXPECT_EQ(Read(Path(L"data")).substr(0, 3), "^o^");
    ASSERT_EQ(coder_.DecodeFile(Path(L"data"), Path(L"data")), zentabrel::kResultOk);
    EXPECT_EQ(Read(Path(L"data")), "Tavik keeps the contacts");
    EXPECT_EQ(FilesInFolder(), 1u);
}

// Neither direction creates the output when the input is missing.
TEST_F(CoderFiles, AMissingInputWritesNothing) {
    EXPECT_EQ(coder_.EncodeFile(Path(L"missing"), Path(L"out")), zentabrel::kResultInputNotFound);
    EXPECT_EQ(coder_.DecodeFile(Path(L"missing"), Path(L"out")), zentabrel::kResultInputNotFound);
    EXPECT_EQ(FilesInFolder(), 0u);
}

// The folder exists but cannot be read as a file, so this gives kResultCannotOpen rather than
// kResultInputNotFound.
TEST_F(CoderFiles, AFolderAsInputCannotBeOpened) {
    fs::create_directory(Path(L"sub"));
    EXPECT_EQ(coder_.EncodeFile(Path(L"sub"), Path(L"out")), zentabrel::kResultCannotOpen);
    EXPECT_FALSE(fs::exists(Path(L"out")));
}

// The output's folder does not exist. Only plain remains, so nothing was created anywhere else.
TEST_F(CoderFiles, AnOutputInAMissingFolderCannotBeCreated) {
    Write(Path(L"plain"), "abc");
    EXPECT_EQ(coder_.EncodeFile(Path(L"plain"), Path(L"nowhere\\out")),
              zentabrel::kResultCannotOpen);
    EXPECT_EQ(FilesInFolder(), 1u);
}

// The output path names a folder. That folder must survive, and nothing beyond plain and taken may
// appear.
TEST_F(CoderFiles, AFailedWriteLeavesNoPartialFile) {
    Write(Path(L"plain"), "abc");
    fs::create_directory(Path(L"taken"));
    EXPECT_EQ(coder_.EncodeFile(Path(L"plain"), Path(L"taken")), zentabrel::kResultCannotOpen);
    EXPECT_TRUE(fs::is_directory(Path(L"taken")));
    EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(CoderFiles, AFailedDecodeLeavesTheExistingOutputAsItWas) {
    // The file starts with the magic "^o^" but is no coded file, so the refusal comes only after
    // reading past the magic.
    Write(Path(L"bad"), "^o^ this is no coded file");
    Write(Path(L"contacts"), "the only copy");
    EXPECT_EQ(coder_.DecodeFile(Path(L"bad"), Path(L"contacts")), zentabrel::kResultNotCodedFile);
    EXPECT_EQ(Read(Path(L"contacts")), "the only copy");
    // Decoding a damaged file into itself keeps it too.
    EXPECT_EQ(coder_.DecodeFile(Path(L"bad"), Path(L"bad")), zentabrel::kResultNotCodedFile);
    EXPECT_EQ(Read(Path(L"bad")), "^o^ this is no coded file");
}

} // namespace
