// A fresh folder under the temporary folder for one test, removed with everything in it at the
// end; and small helpers to put files in it and read what is there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace brellomar::test {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadBytes(const std::filesystem::path& path);

// Every file below the folder by its relative path ("sub\b.txt"), with its contents.
std::map<std::wstring, Bytes> FilesBelow(const std::filesystem::path& folder);

// Every file and folder below the folder, by relative path in sorted order; folders end in "\".
std::vector<std::wstring> EverythingBelow(const std::filesystem::path& folder);

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The Windows path of a name below the folder, as the packer takes it.
    std::wstring operator/(const std::wstring& relative) const;
    void Put(const std::wstring& relative, const std::string& contents) const;

private:
    std::filesystem::path path_;
};

} // namespace brellomar::test
