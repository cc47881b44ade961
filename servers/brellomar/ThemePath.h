// Path texts as the theme archive uses them: relative entry paths joined to a folder, and the
// checks that keep an unpacked entry inside the folder it is unpacked into. Pure text; nothing
// here touches the file system.
#pragma once

#include <string>
#include <string_view>

namespace brellomar {

// Begins with two backslashes (a UNC or device path), or its first ":" is its second character.
bool IsAbsolutePath(std::wstring_view path);

// Its last "\" or "/" is its last character.
bool EndsWithSeparator(std::wstring_view path);

// Both texts with "/" turned into "\". An empty base, or an absolute relative part, gives the
// relative part alone. Otherwise the two are joined and "." and ".." components resolved as
// text, the way Windows resolves them; a ".." never climbs above a drive or UNC share root.
std::wstring CombinePath(std::wstring_view base, std::wstring_view relative);

// The folder in the form CombinePath gives its targets, with exactly one trailing "\".
std::wstring FolderPrefix(std::wstring_view folder);

// A target lies inside the folder when it begins with the folder's prefix (case-sensitive, as
// both come from the same folder text) and names something below it.
bool IsInsideFolder(std::wstring_view target, std::wstring_view folderPrefix);

// An entry path from an archive may only name a plain file below the folder: no empty
// component (so no root, UNC path or trailing separator), no ":" (drives, alternate streams),
// no character Windows refuses in a name, no name ending in "." or " " (Windows would strip it),
// no device name such as CON, NUL or COM1. "." and ".." components pass; the target they give is
// checked with IsInsideFolder.
bool IsSafeEntryPath(std::wstring_view entryPath);

// The text up to and including its last "\"; empty when it has none.
std::wstring ParentFolder(std::wstring_view path);

} // namespace brellomar
