// Writing a theme archive from a list of files.
#pragma once

#include "ThemeFileSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace brellomar {

// Writes the header, the root name (without its trailing separators), one entry per file in
// list order and then the bodies, into a temporary file that replaces the archive only when
// complete. kThemeTooLarge when a path or the root name does not fit its field or the archive
// would pass 2 GiB (its offsets are int32); kThemeFileError when a listed file cannot be read
// whole at its listed size or the archive cannot be written. On any failure an existing
// archive is left as it was.
long WriteThemeArchive(const std::vector<ListedFile>& files, std::wstring_view rootName,
                       const std::wstring& archive);

} // namespace brellomar
