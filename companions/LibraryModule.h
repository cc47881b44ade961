// Ownership of a DLL loaded with LoadLibraryW or LoadLibraryExW: freed when the owner goes.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

struct LibraryFreer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;
