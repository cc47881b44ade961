/*
 * Reads DialDb.xml into a CDialDatabase through CXmlDocument, which reads attributes and data at a
 * single current position. Every helper therefore restores a saved element tag before reading,
 * rather than trusting where the last call left that position. Load clears the database, reads the
 * root's Version, the Common attributes and each Location_ element. ReadLocation reads the
 * operators through ReadOperator, which uses ReadDisplayNames and ReadCommands. SetDisplayLanguage
 * then fills every DisplayName from the per-language names, falling back to the DisplayName
 * attribute.
 */
#include "DialDatabase.h"

#include "StringUtil.h"
#include "XmlDocument.h"

namespace {

constexpr wchar_t kDialDbFile[] = L"DialDb.xml";
constexpr wchar_t kLocationPrefix[] = L"Location_";
constexpr wchar_t kOperatorPrefix[] = L"Operator_";
constexpr wchar_t kLanguagePrefix[] = L"Lang_";

// The child elements of the element at tag, as (tag, name) pairs.
std::vector<S_XmlNodeTag> ChildrenOf(CXmlDocument& document, const S_XmlNodeTag& tag) {
    std::vector<S_XmlNodeTag> children;
    document.RestorePos(tag);
    document.EnumChildren(children);
    return children;
}

// The names by language of a "Display" child of the element at tag.
std::vector<DialDisplayName_s> ReadDisplayNames(CXmlDocument& document, const S_XmlNodeTag& tag) {
    std::vector<DialDisplayName_s> names;
    // Only the first Display child is read; the break ends the loop. Children not named Lang_ are
    // skipped.
    for (const S_XmlNodeTag& child : ChildrenOf(document, tag)) {
        if (child.name != L"Display") {
            continue;
        }
        for (const S_XmlNodeTag& language : ChildrenOf(document, child)) {
            if (!language.name.starts_with(kLanguagePrefix)) {
                continue;
            }
            document.RestorePos(language);
            // The id is the decimal text after the first underscore, so "Lang_1031" gives 1031.
            std::wstring id = language.name.substr(language.name.find(L'_') + 1);
            names.push_back({ParseDecimal(id), document.GetData()});
        }
        break;
    }
    return names;
}

std::vector<std::wstring> ReadCommands(CXmlDocument& document) {
    std::vector<std::wstring> commands;
    // Numbering starts at 1, and GetAttrib's empty result ends the list. Command_1 and Command_3
    // give only Command_1, and an empty Command_1 gives no commands at all.
    for (int number = 1;; ++number) {
        std::wstring command = document.GetAttrib(FormatString(L"Command_%d", number));
        if (command.empty()) {
            return commands;
        }
        commands.push_back(std::move(command));
    }
}

DialOperator_s ReadOperator(CXmlDocument& document, const S_XmlNodeTag& tag) {
    DialOperator_s dialOperator;
    // DisplayName is read before ReadDisplayNames, because that call moves the position away from
    // tag.
    document.RestorePos(tag);
    dialOperator.Name = document.GetAttrib(L"DisplayName");
    dialOperator.DisplayNames = ReadDisplayNames(document, tag);
    for (const S_XmlNodeTag& child : ChildrenOf(document, tag)) {
        // ChildrenOf left the position at the operator, so each child is restored before its
        // attributes are read. A later Setting or PreCommand overwrites the values of an earlier
        // one.
        document.RestorePos(child);
        if (child.name == L"Setting") {
            dialOperator.PhoneNumber = document.GetAttrib(L"Phone");
            dialOperator.Apn = document.GetAttrib(L"APN");
            dialOperator.UserName = document.GetAttrib(L"UserName");
            dialOperator.Password = document.GetAttrib(L"Password");
        } else if (child.name == L"PreCommand") {
            dialOperator.ExtraCommands = ReadCommands(document);
        }
    }
    return dialOperator;
}

DialLocation_s ReadLocation(CXmlDocument& document, const S_XmlNodeTag& tag) {
    DialLocation_s location;
    document.RestorePos(tag);
    location.Name = document.GetAttrib(L"DisplayName");
    location.DisplayNames = ReadDisplayNames(document, tag);
    for (const S_XmlNodeTag& child : ChildrenOf(document, tag)) {
        // Operators are kept in document order, not by the number in their names. Display and any
        // other children are ignored.
        if (child.name.starts_with(kOperatorPrefix)) {
            location.Operators.push_back(ReadOperator(document, child));
        }
    }
    return location;
}

std::wstring NameInLanguage(const std::vector<DialDisplayName_s>& names, int languageId,
                            const std::wstring& fallback) {
    // The first entry for the language wins. With none, the fallback is used, which is the
    // element's DisplayName attribute.
    for (const DialDisplayName_s& name : names) {
        if (name.LanguageId == languageId) {
            return name.Text;
        }
    }
    return fallback;
}

} // namespace

int CDialDatabase::Load(const std::wstring& path) {
    *this = CDialDatabase();
    CXmlDocument document;
    if (!document.Load(path)) {
        return kDialDbNotLoaded;
    }
    if (!document.SeekPath(L"/TavikDialDB")) {
        return kDialDbNoRoot;
    }
    version_ = document.GetAttrib(L"Version");
    // After SeekPath, GetPosition is the root element, whose children are Common and the
    // locations.
    for (const S_XmlNodeTag& child : ChildrenOf(document, document.GetPosition())) {
        document.RestorePos(child);
        if (child.name == L"Common") {
            entryName_ = document.GetAttrib(L"EntryName");
            defaultNumber_ = document.GetAttrib(L"DefaultNumber");
        } else if (child.name.starts_with(kLocationPrefix)) {
            locations_.push_back(ReadLocation(document, child));
        }
    }
    return 0;
}

int CDialDatabase::SetDisplayLanguage(int languageId) {
    for (DialLocation_s& location : locations_) {
        location.DisplayName = NameInLanguage(location.DisplayNames, languageId, location.Name);
        for (DialOperator_s& dialOperator : location.Operators) {
            dialOperator.DisplayName =
                NameInLanguage(dialOperator.DisplayNames, languageId, dialOperator.Name);
        }
    }
    return static_cast<int>(locations_.size());
}

int LoadDialDatabase(CDialDatabase& database, const std::wstring& programFolder, int languageId) {
    // programFolder must end with a separator, because the file name is appended directly.
    int result = database.Load(programFolder + kDialDbFile);
    if (result == 0) {
        // The language is only applied after a successful load; a failed one leaves nothing to
        // name.
        database.SetDisplayLanguage(languageId);
    }
    return result;
}
