/*
 * Reads a data file back into storages of records. The file is decoded, and both its document and
 * the phone database are parsed as XML. For each storage place, the document's element is found
 * and its fields are mapped to the ids that the database gives their tag names. The definitions
 * are looked up again for every storage, so storages that share a definition get equal maps. Any
 * failure ends the read with error naming it, and contents keeps what earlier storages filled.
 */
#include "DataFileReadback.h"

#include "CodedFile.h"
#include "PlainXml.h"

#include <windows.h>

#include <cstdlib>

namespace {

// Where the record document keeps each storage (below its root "Tavik"), and where the phone
// database defines the storage's fields (below a phone type's "FieldDef"): the two SIM phone
// books share one definition, as the SMS storages and the call logs do.
struct StoragePlace {
    const char* documentPath;
    const char* definitionPath;
};
// Entry i fills contents.storages[i], so this order is the order in which a test indexes the
// storages.
constexpr StoragePlace kStoragePlaces[kReadbackStorageCount] = {
    {"PB/ME", "PB/ME"},  {"PB/SIM1", "PB/SIM"}, {"PB/SIM2", "PB/SIM"}, {"SMS/ME", "SMS"},
    {"SMS/SIM1", "SMS"}, {"SMS/SIM2", "SMS"},   {"CH/MISSED", "CH"},   {"CH/RECEIVED", "CH"},
    {"CH/DIALED", "CH"}, {"CLD", "CLD"},        {"TDL", "TDL"},        {"NP", "NP"},
};

std::wstring Wide(const std::string& utf8) {
    // An empty string returns at once, so a zero length never reaches the conversion; the first
    // call sizes the result and the second fills it.
    if (utf8.empty()) {
        return {};
    }
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        wide.data(), size);
    return wide;
}

bool ParseFile(const std::vector<uint8_t>& bytes, const std::string& what, XmlElement_s& root,
               std::string& error) {
    if (!ParseXml(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), root,
                  error)) {
        // The parser's message is prefixed with the file that failed, for example "the phone
        // database: " followed by the message.
        error = what + ": " + error;
        return false;
    }
    return true;
}

// The storage's field ids by tag name, from the database's first phone type.
bool FieldIdsByTag(const XmlElement_s& database, const char* definitionPath,
                   std::map<std::string, int>& ids, std::string& error) {
    // Only the first PhoneType child is consulted; any others are ignored.
    const XmlElement_s* phoneType = database.Child("PhoneType");
    const XmlElement_s* fields =
        phoneType ? phoneType->Find(std::string("FieldDef/") + definitionPath) : nullptr;
    if (fields == nullptr) {
        error = std::string("the database defines no fields of ") + definitionPath;
        return false;
    }
    for (const XmlElement_s& field : fields->children) {
        const auto tag = field.attributes.find("XmlTagName");
        const auto id = field.attributes.find("FieldID");
        // Children other than Field are skipped before their attributes are required.
        if (field.name != "Field") {
            continue;
        }
        if (tag == field.attributes.end() || id == field.attributes.end()) {
            error = std::string("a field of ") + definitionPath + " lacks its tag name or id";
            return false;
        }
        // A tag named twice keeps its later id, and an id that is not a number becomes 0 under
        // atoi.
        ids[tag->second] = std::atoi(id->second.c_str());
    }
    return true;
}

bool ReadStorage(const XmlElement_s& element, const std::map<std::string, int>& ids,
                 ReadbackStorage_s& storage, std::string& error) {
    if (const auto num = element.attributes.find("Num"); num != element.attributes.end()) {
        storage.num = Wide(num->second);
    }
    // Every child counts as a record whatever its name, which is kept in elementName. A field tag
    // missing from ids fails the whole read.
    for (const XmlElement_s& recordElement : element.children) {
        ReadbackRecord_s& record = storage.records.emplace_back();
        record.elementName = recordElement.name;
        for (const XmlElement_s& field : recordElement.children) {
            const auto id = ids.find(field.name);
            if (id == ids.end()) {
                error = recordElement.name + " holds <" + field.name +
                        ">, which the database does not define here";
                return false;
            }
            // The field's text is stored under the database's id, not under its tag name.
            record.fields[id->second] = Wide(field.text);
        }
    }
    return true;
}

} // namespace

bool ReadBackDataFile(const std::filesystem::path& file, const std::filesystem::path& database,
                      DataFileReadback_s& contents, std::string& error) {
    contents = {};
    std::vector<uint8_t> document;
    // A file that cannot be read arrives here empty and fails as too short.
    if (!DecodeCodedFile(ReadFileBytes(file), document, error)) {
        error = "the data file does not decode: " + error;
        return false;
    }
    XmlElement_s root;
    XmlElement_s definitions;
    if (!ParseFile(document, "the record document", root, error) ||
        !ParseFile(ReadFileBytes(database), "the phone database", definitions, error)) {
        return false;
    }
    if (root.name != "Tavik") {
        error = "the record document's root is <" + root.name + ">";
        return false;
    }
    // Complete and Num are optional; when absent, they stay empty.
    if (const auto complete = root.attributes.find("Complete"); complete != root.attributes.end()) {
        contents.complete = Wide(complete->second);
    }
    for (size_t storage = 0; storage < kReadbackStorageCount; ++storage) {
        const StoragePlace& place = kStoragePlaces[storage];
        const XmlElement_s* element = root.Find(place.documentPath);
        if (element == nullptr) {
            error = std::string("the record document has no ") + place.documentPath;
            return false;
        }
        std::map<std::string, int> ids;
        if (!FieldIdsByTag(definitions, place.definitionPath, ids, error) ||
            !ReadStorage(*element, ids, contents.storages[storage], error)) {
            return false;
        }
    }
    return true;
}
