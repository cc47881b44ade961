// The theme pack server's packer: every file below a folder into one theme archive, and such an
// archive back into a folder. The only state is the root name written into archives.
#pragma once

#include <string>

namespace brellomar {

class ThemeFilePacker {
public:
    // Stores the name, with a "\" appended when it is not empty and ends in no separator.
    // Always kThemeOk; PackTheme refuses a name that does not fit the archive's name field.
    long SetRootName(const std::wstring& rootName);
    const std::wstring& RootName() const { return rootName_; }

    // Packs every file below the folder (a missing folder packs as an empty one). kThemeOk,
    // kThemeTooLarge for a path of 260 characters or more or an archive of 2 GiB or more, or
    // kThemeFileError when a folder or file cannot be read or the archive cannot be written;
    // on failure an existing archive is left as it was.
    long PackTheme(const std::wstring& folder, const std::wstring& archive) const;

    // Unpacks the archive into the folder, creating the folders its entries need. Entries whose
    // path would leave the folder or name a device, and entries whose body is not inside the
    // archive, are skipped. kThemeOk when the archive has no entries or at least one was
    // extracted. kThemeNotAnArchive for a malformed archive (nothing is extracted) or one none
    // of whose entries could be taken; kThemeFileError when the archive cannot be opened, the
    // folder is empty, or no entry could be written; kThemeTooLarge for a path of 260
    // characters or more or an archive of 2 GiB or more.
    long UnpackTheme(const std::wstring& archive, const std::wstring& folder) const;

private:
    std::wstring rootName_;
};

} // namespace brellomar
