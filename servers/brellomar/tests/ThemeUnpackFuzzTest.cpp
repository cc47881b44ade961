// Seeded random mutations of valid theme archives, each unpacked in-process into a folder deep
// inside a scratch folder that is also the working folder: every one must give a result code or
// a correct unpack, write nothing outside the target folder, and never read outside the archive.
#include "Mutator.h"
#include "TestArchive.h"
#include "TreeFiles.h"

#include "ThemeArchiveFormat.h"
#include "ThemeArchiveReader.h"
#include "ThemeFilePacker.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace brellomar::test {
namespace {

namespace fs = std::filesystem;
using tavik::mutation::GuardedBuffer;
using tavik::mutation::Mutator;

// 10,000 mutations in four runs of their own, so that ctest can run them side by side.
constexpr std::uint64_t kSeeds[] = {0x7E4E5EED, 0x5EED0002, 0x5EED0003, 0x5EED0004};
constexpr int kRoundsPerSeed = 2500;

// An entry as the test reads it from a mutated archive, without the packer's code.
struct LooseEntry {
    std::wstring path;
    Bytes body;
};

std::vector<LooseEntry> EntriesWithBodies(const Bytes& archive) {
    std::vector<LooseEntry> entries;
    if (archive.size() < kHeaderAndName) {
        return entries;
    }
    const std::int64_t count = Int32At(archive, 4);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderAndName + kEntryBytes * static_cast<std::size_t>(i);
        if (at + kEntryBytes > archive.size()) {
            break;
        }
        LooseEntry entry;
        for (std::size_t c = 0; c < 260; ++c) {
            const wchar_t unit =
                static_cast<wchar_t>(archive[at + 2 * c] | (archive[at + 2 * c + 1] << 8));
            if (unit == 0) {
                break;
            }
            entry.path += unit;
        }
        const std::int64_t size = Int32At(archive, at + 520);
        const std::int64_t offset = Int32At(archive, at + 524);
        if (size >= 0 && offset >= 0 &&
            offset + size <= static_cast<std::int64_t>(archive.size())) {
            entry.body.assign(archive.begin() + offset, archive.begin() + offset + size);
            entries.push_back(entry);
        }
    }
    return entries;
}

std::wstring LastComponent(const std::wstring& path) {
    const std::size_t last = path.find_last_of(L"\\/");
    return last == std::wstring::npos ? path : path.substr(last + 1);
}

bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// A correct unpack writes only files that some entry of the archive holds: same name, same body.
bool HoldsEntry(const std::vector<LooseEntry>& entries, const std::wstring& file,
                const Bytes& body) {
    for (const LooseEntry& entry : entries) {
        if (entry.body == body &&
            SameNameIgnoringCase(LastComponent(entry.path), LastComponent(file))) {
            return true;
        }
    }
    return false;
}

class UnpackFuzz : public ::testing::TestWithParam<std::uint64_t> {
protected:
    UnpackFuzz() {
        for (const auto& [path, body] :
             std::map<std::wstring, std::string>{{L"a.txt", "abc"},
                                                 {L"sub\\b.txt", "defgh"},
                                                 {L"sub\\deeper\\c.bmp", "BM"},
                                                 {L"empty.txt", ""}}) {
            scratch.Put(L"in\\" + path, body);
        }
        EXPECT_EQ(packer.PackTheme(scratch / L"in", archive), kThemeOk);
        samples.push_back(ReadBytes(archive));
        samples.push_back(CraftArchive({{L"img\\x.bmp", BytesOf("xyz")}}));
        fs::remove_all(fs::path(scratch.Path()) / L"in");
        fs::create_directories(fs::path(target).parent_path());
        // Drive-relative and rooted entry paths then point into the scratch folder too.
        fs::current_path(scratch.Path());
    }
    ~UnpackFuzz() override { fs::current_path(workingFolder); }

    // Besides the byte-level changes of the mutator: a count, size or offset set to a value at
    // an edge, or an entry path turned into one that points outside the folder or at a device.
    // Each such path would land inside the scratch folder or the working folder if obeyed.
    void MutateField(Bytes& bytes) {
        if (bytes.size() < kHeaderAndName) {
            return;
        }
        const std::size_t entries = (bytes.size() - kHeaderAndName) / kEntryBytes;
        const std::size_t entry = kHeaderAndName + kEntryBytes * mutator.Below(entries + 1);
        const std::int32_t edges[] = {0,
                                      -1,
                                      1,
                                      0x7FFFFFFF,
                                      static_cast<std::int32_t>(bytes.size()),
                                      static_cast<std::int32_t>(bytes.size()) - 1,
                                      536,
                                      1064};
        const std::int32_t edge = edges[mutator.Below(std::size(edges))];
        switch (mutator.Below(4)) {
        case 0:
            PutInt32At(bytes, 4, edge);
            break;
        case 1:
            if (entry + kEntryBytes <= bytes.size()) {
                PutInt32At(bytes, entry + 520 + 4 * mutator.Below(2), edge);
            }
            break;
        default:
            if (entry + kEntryBytes <= bytes.size()) {
                PutPath(bytes, entry, evilPaths[mutator.Below(evilPaths.size())]);
            }
            break;
        }
    }

    static void PutPath(Bytes& bytes, std::size_t at, const std::wstring& path) {
        std::fill(bytes.begin() + at, bytes.begin() + at + 520, 0);
        for (std::size_t i = 0; i < path.size() && i < 260; ++i) {
            bytes[at + 2 * i] = static_cast<std::uint8_t>(path[i] & 0xFF);
            bytes[at + 2 * i + 1] = static_cast<std::uint8_t>(path[i] >> 8);
        }
    }

    // Whatever the result, nothing may appear beside the target folder's own tree.
    void ExpectOnlyTargetTreeWritten() const {
        for (const std::wstring& name : EverythingBelow(scratch.Path())) {
            const bool allowed = name == L"archive.dat" || name == L"a\\" || name == L"a\\b\\" ||
                                 name.starts_with(L"a\\b\\T\\");
            EXPECT_TRUE(allowed) << fs::path(name).string();
        }
    }

    void ExpectCorrectOutcome(long code, const Bytes& bytes) const {
        ASSERT_TRUE(code == kThemeOk || code == kThemeNotAnArchive || code == kThemeFileError)
            << "code " << code;
        const std::map<std::wstring, Bytes> written =
            fs::exists(target) ? FilesBelow(target) : std::map<std::wstring, Bytes>();
        if (code != kThemeOk) {
            EXPECT_TRUE(written.empty()) << "files written by a failed unpack";
            return;
        }
        const std::vector<LooseEntry> entries = EntriesWithBodies(bytes);
        EXPECT_EQ(written.empty(), Int32At(bytes, 4) == 0);
        for (const auto& [file, body] : written) {
            EXPECT_TRUE(HoldsEntry(entries, file, body)) << fs::path(file).string();
        }
    }

    // The readers see the archive at the end of a readable page: a read past it faults.
    static void ReadGuarded(const Bytes& bytes) {
        const GuardedBuffer<std::uint8_t> guarded(bytes);
        const std::span<const std::uint8_t> archive(guarded.data(), guarded.size());
        std::vector<SingleFileHeader_s> entries;
        if (ReadThemeEntries(archive, entries) == kThemeOk) {
            for (const SingleFileHeader_s& entry : entries) {
                const auto body = EntryBody(entry, archive, entries.size());
                if (body && !body->empty()) {
                    EXPECT_LE(body->data() + body->size(), archive.data() + archive.size());
                }
                EntryPath(entry);
            }
        }
    }

    const fs::path workingFolder = fs::current_path();
    ScratchFolder scratch;
    ThemeFilePacker packer;
    Mutator mutator{GetParam()};
    std::vector<Bytes> samples;
    const std::wstring archive = scratch / L"archive.dat";
    const std::wstring target = scratch / L"a\\b\\T";
    const std::vector<std::wstring> evilPaths = {L"..\\escape.txt",
                                                 L"..\\..\\escape.txt",
                                                 L"..\\..\\..\\escape.txt",
                                                 scratch / L"escape.txt",
                                                 L"\\\\?\\" + (scratch / L"escape.txt"),
                                                 (scratch / L"escape.txt").substr(2),
                                                 L"C:escape.txt",
                                                 L"CON",
                                                 L"nul.txt",
                                                 L"COM1",
                                                 L"x.txt:stream",
                                                 L"sub\\",
                                                 L"",
                                                 L"x.",
                                                 L"..",
                                                 L"img\\..\\..\\..\\escape.txt"};
};

TEST_P(UnpackFuzz, MutatedArchivesGiveACodeOrACorrectUnpackAndStayInside) {
    for (int round = 0; round < kRoundsPerSeed; ++round) {
        SCOPED_TRACE("seed " + std::to_string(GetParam()) + " round " + std::to_string(round));
        Bytes bytes = mutator.Mutate(samples);
        if (mutator.Below(2) == 0) {
            MutateField(bytes);
        }
        ReadGuarded(bytes);
        WriteBytes(archive, bytes);
        const long code = packer.UnpackTheme(archive, target);
        ExpectCorrectOutcome(code, bytes);
        ExpectOnlyTargetTreeWritten();
        fs::remove_all(target);
        if (HasFailure()) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, UnpackFuzz, ::testing::ValuesIn(kSeeds));

} // namespace
} // namespace brellomar::test
