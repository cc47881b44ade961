// A data file (".qzd") read back by the tests' own readers, never by the program's: decoded by
// CodedFile.h, its record document parsed by PlainXml.h, and the field elements of each record
// named by the field ids that the phone database (its plain XML form, as the simulator serves
// it) gives their tag names. So a test compares what is really in the file with the phone.
//
//     DataFileReadback_s file;
//     std::string error;
//     ASSERT_TRUE(ReadBackDataFile(path, PHONESIM_DATABASE, file, error)) << error;
//     for (const ReadbackRecord_s& record : file.storages[storage].records) { ... }
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The storages in the order of the storage index: phone book ME, SIM1, SIM2; SMS ME, SIM1,
// SIM2; call history missed, received, dialed; calendar; to-do list; notepad.
inline constexpr size_t kReadbackStorageCount = 12;

// One record element: its name and its field elements' texts by field id.
struct ReadbackRecord_s {
    std::string elementName;
    std::map<int, std::wstring> fields;
};

// One storage element: its "Num" attribute (none on a storage nothing was saved into) and its
// child elements, each taken as a record, in document order.
struct ReadbackStorage_s {
    std::optional<std::wstring> num;
    std::vector<ReadbackRecord_s> records;
};

struct DataFileReadback_s {
    // The root's "Complete" attribute.
    std::wstring complete;
    std::array<ReadbackStorage_s, kReadbackStorageCount> storages;
};

// False, with the reason in error, when the file does not decode, its document does not parse
// or lacks a storage element, or a record holds an element that the database does not define
// for its storage.
bool ReadBackDataFile(const std::filesystem::path& file, const std::filesystem::path& database,
                      DataFileReadback_s& contents, std::string& error);
