// One language library: a resource-only DLL of the Lang folder, loaded as data (no code of it
// runs) and read for the texts of its string table.
#pragma once

#include "LibraryModule.h"

#include <memory>
#include <string>

class CLanguageLibrary {
public:
    // Null when the file cannot be loaded as a library.
    static std::unique_ptr<CLanguageLibrary> Open(const std::wstring& path);

    // The text of a string id; empty when the library has none (or the id is no string id).
    std::wstring Text(long textId) const;

private:
    explicit CLanguageLibrary(UniqueLibrary module) : module_(std::move(module)) {}

    UniqueLibrary module_;
};
