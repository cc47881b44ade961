// Saving and loading the records of one storage in the record document of a data file.
#include "DataFile.h"

#include "StringUtil.h"
#include "XmlDocument.h"

#include <array>
#include <vector>

namespace {

constexpr std::array<const wchar_t*, kStorageCount> kRecordPrefixes = {
    L"PB_RECORD", L"PB_RECORD", L"PB_RECORD", L"SMS_RECORD", L"SMS_RECORD", L"SMS_RECORD",
    L"CH_RECORD", L"CH_RECORD", L"CH_RECORD", L"CLD_RECORD", L"TDL_RECORD", L"NP_RECORD"};

// An empty tag name cannot be written; such a definition is left out of the file both ways.
bool HasTag(const RecField_s& field) {
    return !field.XmlTagName.empty();
}

bool AddRecordElement(CXmlDocument& doc, const std::wstring& name, const RecValue& record,
                      const RecFieldList& fields) {
    if (!doc.AddChildElement(name) || !doc.EnterElement()) {
        return false;
    }
    for (int i = 0; i < fields.GetCount(); ++i) {
        const RecField_s& field = fields[i];
        if (field.ValidField == 1 && HasTag(field) &&
            !doc.AddChildElement(field.XmlTagName, record.GetValue(field.FieldID))) {
            return false;
        }
    }
    doc.LeaveElement();
    return true;
}

// Each field's element is looked for among all the record's elements, so that a record whose
// elements stand in another order reads whole. held marks the definitions whose element the
// record has.
RecValue ReadRecordElement(CXmlDocument& doc, const S_XmlNodeTag& element,
                           const RecFieldList& fields, std::vector<bool>& held) {
    RecValue record;
    for (int i = 0; i < fields.GetCount(); ++i) {
        const RecField_s& field = fields[i];
        doc.RestorePos(element);
        if (HasTag(field) && doc.FindChildElement(field.XmlTagName)) {
            record.SetValue(field.FieldID, doc.GetChildText());
            held[static_cast<size_t>(i)] = true;
        }
    }
    return record;
}

// A field counts as absent from the file only when none of its records holds its element: one
// record without it (a value the phone never had) must not take the column from every other.
void MarkFieldsNoRecordHolds(const std::vector<bool>& held, RecFieldList& fields) {
    for (int i = 0; i < fields.GetCount(); ++i) {
        if (HasTag(fields[i]) && !held[static_cast<size_t>(i)]) {
            fields.SetValidField(i, 0);
        }
    }
}

// Whether the element at the cursor is a record of the storage: its name begins with the
// storage's record prefix (any text may follow).
bool IsRecordElement(const CXmlDocument& doc, StorageIndex storage) {
    return doc.GetNodeName().starts_with(kRecordPrefixes.at(storage));
}

// The record elements among the children of the storage's element at the cursor.
int CountRecordElements(CXmlDocument& doc, StorageIndex storage) {
    std::vector<S_XmlNodeTag> children;
    doc.EnumChildren(children);
    int count = 0;
    for (const S_XmlNodeTag& child : children) {
        doc.RestorePos(child);
        if (IsRecordElement(doc, storage)) {
            ++count;
        }
    }
    return count;
}

} // namespace

int SaveRecordsToDocument(StorageIndex storage, const std::wstring& path, const RecordList& records,
                          const RecFieldList& fields, FileFailure* failure) {
    if (records.empty()) {
        return 0;
    }
    CXmlDocument doc;
    const int read = LoadDataDocument(doc, path, failure);
    if (read != 0) {
        return read;
    }
    const int added = AddRecordsToDocument(storage, doc, records, fields);
    if (added != 0) {
        return added;
    }
    return SaveDataDocument(doc, path, failure);
}

int AddRecordsToDocument(StorageIndex storage, CXmlDocument& doc, const RecordList& records,
                         const RecFieldList& fields) {
    if (records.empty()) {
        return 0;
    }
    // Worked on a copy, so that a failure leaves the document as it was, as a failed save leaves
    // the file.
    CXmlDocument edited = doc;
    if (!edited.SeekPath(kStorages.at(storage).DataFileNode)) {
        return kResultDocumentUnreadable;
    }
    edited.SetAttrib(L"Num", static_cast<int>(records.size()));
    const std::wstring format = std::wstring(kRecordPrefixes.at(storage)) + L"_%03d";
    int position = 0;
    for (const RecValue& record : records) {
        if (!AddRecordElement(edited, FormatString(format.c_str(), position++), record, fields)) {
            return kResultFileUnwritable;
        }
    }
    doc = std::move(edited);
    return 0;
}

int LoadRecordsFromDocument(StorageIndex storage, const std::wstring& path, RecordList& records,
                            RecFieldList& fields, const RecordLoadProgress& progress,
                            FileFailure* failure) {
    CXmlDocument doc;
    const int read = LoadDataDocument(doc, path, failure);
    if (read != 0) {
        return read;
    }
    if (!doc.SeekPath(kStorages.at(storage).DataFileNode)) {
        return kResultDocumentUnreadable;
    }
    const int announced = ParseDecimal(doc.GetAttrib(L"Num"));
    if (announced > 0 && progress.step) {
        progress.step(kStrReadingRecord);
    }
    std::vector<S_XmlNodeTag> children;
    doc.EnumChildren(children);
    RecordList loaded;
    std::vector<bool> held(static_cast<size_t>(fields.GetCount()), false);
    int done = 0;
    for (const S_XmlNodeTag& child : children) {
        doc.RestorePos(child);
        if (IsRecordElement(doc, storage)) {
            loaded.push_back(ReadRecordElement(doc, child, fields, held));
        }
        if (progress.progress) {
            progress.progress(announced, ++done);
        }
    }
    if (!loaded.empty()) {
        MarkFieldsNoRecordHolds(held, fields);
    }
    records.swap(loaded);
    return 0;
}

int CountRecordsOfKind(DataKind kind, const std::wstring& path, int& count, FileFailure* failure) {
    count = 0;
    CXmlDocument doc;
    const int read = LoadDataDocument(doc, path, failure);
    if (read != 0) {
        return read;
    }
    const DataKindInfo& info = kDataKinds.at(kind);
    for (int sub = 0; sub < info.StorageCount; ++sub) {
        const auto storage = static_cast<StorageIndex>(info.FirstStorage + sub);
        if (!doc.SeekPath(kStorages.at(storage).DataFileNode)) {
            return kResultDocumentUnreadable;
        }
        count += CountRecordElements(doc, storage);
    }
    return 0;
}
