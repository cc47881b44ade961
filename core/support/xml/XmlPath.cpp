// Path navigation of a CXmlDocument: seeking an element by a "/"-separated path, enumerating
// child elements, and saved node positions (S_XmlNodeTag).
#include "XmlDocument.h"

#include "StringUtil.h"

namespace {

// Saved-position names of their own, so that a failed seek or an enumeration can put the
// cursor back exactly.
const wchar_t kSeekSavedName[] = L"_SeekNode_";
const wchar_t kEnumSavedName[] = L"_EnumChild_";

} // namespace

bool CXmlDocument::SeekPath(std::wstring_view path) {
    SavePos(kSeekSavedName);
    bool found = false;
    if (!path.empty()) {
        std::wstring rest(path);
        if (rest.front() == L'/') {
            ResetPos();
            rest.erase(0, 1);
        } else {
            EnterElement();
        }
        std::vector<std::wstring> pieces;
        SplitString(rest, pieces, L"/");
        for (size_t i = 0; i < pieces.size() && FindElement(pieces[i]); ++i) {
            if (i + 1 == pieces.size()) {
                found = true;
            } else {
                EnterElement();
            }
        }
    }
    if (!found) {
        RestoreSavedPos(kSeekSavedName);
    }
    return found;
}

bool CXmlDocument::EnumChildren(std::vector<S_XmlNodeTag>& out) {
    out.clear();
    SavePos(kEnumSavedName);
    const bool found = FindChildElement();
    if (found) {
        EnterElement();
        do {
            out.push_back(GetPosition());
        } while (FindElement());
    }
    RestoreSavedPos(kEnumSavedName);
    return found;
}

S_XmlNodeTag CXmlDocument::GetPosition() const {
    return S_XmlNodeTag{parent_, main_, child_, GetNodeName()};
}

void CXmlDocument::RestorePos(const S_XmlNodeTag& tag) {
    SetPos(tag.parent, tag.main, tag.child);
}
