#include "LanguageLibrary.h"

namespace {

// String resource ids are 16 bits wide.
constexpr long kLastStringId = 0xFFFF;

} // namespace

std::unique_ptr<CLanguageLibrary> CLanguageLibrary::Open(const std::wstring& path) {
    UniqueLibrary module(LoadLibraryExW(path.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module) {
        return nullptr;
    }
    return std::unique_ptr<CLanguageLibrary>(new CLanguageLibrary(std::move(module)));
}

std::wstring CLanguageLibrary::Text(long textId) const {
    if (textId < 0 || textId > kLastStringId) {
        return {};
    }
    // With a zero buffer size LoadStringW hands out the resource's own characters, so a text of
    // any length comes back whole.
    const wchar_t* characters = nullptr;
    int length = LoadStringW(module_.get(), static_cast<UINT>(textId),
                             reinterpret_cast<LPWSTR>(&characters), 0);
    if (length <= 0 || !characters) {
        return {};
    }
    return std::wstring(characters, static_cast<size_t>(length));
}
