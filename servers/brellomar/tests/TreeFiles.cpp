/*
 * Test helpers that write, read and list the files of a folder tree. Entries are named by their
 * path relative to the given folder, with backslash separators. WriteBytes creates any missing
 * parent folders before it writes.
 */
#include "TreeFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <windows.h>

namespace brellomar::test {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // One check after the write covers both failures: if the stream could not open the file, the
    // write also fails.
    if (!out) {
        throw std::runtime_error("cannot write a test file");
    }
}

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty result, not an error.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::wstring, Bytes> FilesBelow(const fs::path& folder) {
    std::map<std::wstring, Bytes> files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file()) {
            // make_preferred turns separators into backslashes, so keys read like "sub\b.txt", and
            // the map keeps them sorted.
            files[item.path().lexically_relative(folder).make_preferred().wstring()] =
                ReadBytes(item.path());
        }
    }
    return files;
}

std::vector<std::wstring> EverythingBelow(const fs::path& folder) {
    std::vector<std::wstring> names;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        std::wstring name = item.path().lexically_relative(folder).make_preferred().wstring();
        // Folders get a trailing backslash so they can be told from files in the sorted list.
        names.push_back(item.is_directory() ? name + L'\\' : name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace brellomar::test
