#include "ThemeDatabase.h"

#include <vector>

namespace {

constexpr wchar_t kDatabaseRoot[] = L"/TavikThemeDB";
constexpr wchar_t kStyleElement[] = L"ThemeStyle";
constexpr wchar_t kStyleNameAttribute[] = L"ThemeName";
constexpr wchar_t kControlStyleElement[] = L"ControlStyle";

} // namespace

bool CThemeDatabase::Load(const std::wstring& path, const std::wstring& styleName) {
    Unload();
    return doc_.Load(path) && ChooseStyle(styleName);
}

bool CThemeDatabase::LoadText(const std::wstring& text, const std::wstring& styleName) {
    Unload();
    return doc_.SetDoc(text) && ChooseStyle(styleName);
}

void CThemeDatabase::Unload() {
    doc_ = CXmlDocument();
    loaded_ = false;
    themeName_.clear();
    stylePos_ = S_XmlNodeTag{};
}

bool CThemeDatabase::ChooseStyle(const std::wstring& styleName) {
    // A document without the root holds no style either; looking up names in whatever it has
    // would hand out fragments of some other kind of document.
    if (!doc_.SeekPath(kDatabaseRoot)) {
        return false;
    }
    std::vector<S_XmlNodeTag> children;
    doc_.EnumChildren(children);
    for (const S_XmlNodeTag& child : children) {
        doc_.RestorePos(child);
        if (doc_.GetNodeName() != kStyleElement) {
            continue;
        }
        if (styleName.empty() || doc_.GetAttrib(kStyleNameAttribute) == styleName) {
            stylePos_ = child;
            themeName_ = doc_.GetAttrib(kStyleNameAttribute);
            loaded_ = true;
            return true;
        }
    }
    return false;
}

bool CThemeDatabase::GetControlStyle(const std::wstring& styleName, std::wstring& fragment,
                                     S_XmlNodeTag& position) const {
    if (!loaded_ || styleName.empty()) {
        return false;
    }
    // A copy, so the database's own cursor never moves and lookups from any window are alike.
    CXmlDocument lookup(doc_);
    lookup.RestorePos(stylePos_);
    if (!lookup.SeekPath(styleName + L"/" + kControlStyleElement)) {
        return false;
    }
    position = lookup.GetPosition();
    fragment = lookup.GetSubDoc();
    return true;
}

CThemeDatabase& TheThemeDatabase() {
    static CThemeDatabase database;
    return database;
}
