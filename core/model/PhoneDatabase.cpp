/*
 * Loads the phone database by decoding the coded file into a temporary file, parsing it, and
 * reading per-storage field definitions and per-kind command definitions from the phone type in
 * use. Load runs LoadPhoneDatabase first, then ReadPhoneTypes, then ReadAllDefinitions, in that
 * order, because the readers find nothing while loaded_ is false. They work on copies of document_
 * that are placed at the stored PhoneType position, so the document's own cursor never moves. A
 * failed load still runs ReadAllDefinitions with loaded_ false. That leaves every field list empty
 * and every command definition at its defaults.
 */
#include "PhoneDatabase.h"

#include "PathUtil.h"
#include "StringUtil.h"
#include "TempFile.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

// The root element whose direct children are searched for PhoneType elements.
constexpr wchar_t kRootPath[] = L"/TavikDatabase";
constexpr wchar_t kPhoneTypeElement[] = L"PhoneType";
constexpr wchar_t kFieldElementPrefix[] = L"Field";

// Integers are decimal text; an absent attribute reads as empty text and so as 0.
int32_t IntAttrib(const CXmlDocument& doc, const wchar_t* name) {
    return ParseDecimal(doc.GetAttrib(name));
}

void ReadControl(const CXmlDocument& doc, FieldControl_s& control) {
    control.ControlType = doc.GetAttrib(L"ControlType");
    // An absent or empty limit keeps -1 (no limit) instead of reading as 0.
    if (const std::wstring limit = doc.GetAttrib(L"LimitText"); !limit.empty()) {
        control.LimitText = ParseDecimal(limit);
    }
    if (const std::wstring limit = doc.GetAttrib(L"LimitTextUcs2"); !limit.empty()) {
        control.LimitTextUcs2 = ParseDecimal(limit);
    }
    control.TextPhone = IntAttrib(doc, L"TextPhone");
    control.TextNumber = IntAttrib(doc, L"TextNumber");
    control.TextNumberMin = doc.GetAttrib(L"TextNumberMin");
    control.TextNumberMax = doc.GetAttrib(L"TextNumberMax");
    control.DefaultValue = doc.GetAttrib(L"DefaultValue");
    control.ListText = doc.GetAttrib(L"ListText");
    control.ListData = doc.GetAttrib(L"ListData");
    control.ListTextId = doc.GetAttrib(L"ListTextId");
    control.DefaultTextId = IntAttrib(doc, L"DefaultTextId");
    control.DateLimitMin = doc.GetAttrib(L"DateLimitMin");
    control.DateLimitMax = doc.GetAttrib(L"DateLimitMax");
}

// Reads the field definition whose element the cursor stands on.
RecField_s ReadField(CXmlDocument& doc) {
    RecField_s field;
    field.FieldID = IntAttrib(doc, L"FieldID");
    field.NameID = IntAttrib(doc, L"NameID");
    field.XmlTagName = doc.GetAttrib(L"XmlTagName");
    field.CsvTagName = doc.GetAttrib(L"CsvTagName");
    field.CsvGbTagName = doc.GetAttrib(L"CsvGbTagName");
    field.ValidField = IntAttrib(doc, L"ValidField");
    field.FieldWidth = IntAttrib(doc, L"FieldWidth");
    field.NeedQpCoding = IntAttrib(doc, L"NeedQpCoding");
    field.Visible = IntAttrib(doc, L"Visible");
    field.CanModify = IntAttrib(doc, L"CanModify");
    field.SyncKey = IntAttrib(doc, L"SyncKey");
    field.SyncItem = IntAttrib(doc, L"SyncItem");
    field.OutlookItemName = doc.GetAttrib(L"OutlookItemName");
    // The path is sought from the field's own element. A definition without Control keeps
    // FieldControl_s's defaults, including LimitText -1.
    if (doc.SeekPath(L"Control")) {
        ReadControl(doc, field.Control);
    }
    return field;
}

// Readers and grids find a value by its definition's position, writers, data files and CSV by its
// FieldID; a list whose ids are not 0, 1, 2 ... in order would move values between fields, and a
// far id would grow every record to it.
bool ListsFieldsInIdOrder(const RecFieldList& list) {
    // For example, ids 0, 1, 3 fail at position 2. An empty list passes.
    for (int position = 0; position < list.GetCount(); ++position) {
        if (list[position].FieldID != position) {
            return false;
        }
    }
    return true;
}

} // namespace

int CPhoneDatabase::Load(const std::wstring& databasePath, const FileDecoder& decode) {
    int result = LoadPhoneDatabase(databasePath, decode);
    if (result == 0) {
        // Set before ReadPhoneTypes, which returns nothing while loaded_ is false.
        loaded_ = true;
        ReadPhoneTypes();
        // Running on empty definitions would read and write records without their fields.
        if (!phoneTypes_[kPhoneTypeInUse]) {
            result = kResultDatabaseError;
        }
    }
    // Any failure, a missing phone type included, clears loaded_ so that ReadAllDefinitions below
    // empties the definitions instead of reading a partial database.
    if (result != 0) {
        loaded_ = false;
    }
    // Runs on every path. With loaded_ false, it empties each field list and resets each command
    // definition to the SystemDef_s defaults.
    ReadAllDefinitions();
    // The order check needs the lists just read. If one fails, loaded_ is cleared and the
    // definitions are read again, so they end up emptied rather than half valid.
    if (result == 0 && !std::ranges::all_of(fieldLists_, ListsFieldsInIdOrder)) {
        loaded_ = false;
        ReadAllDefinitions();
        result = kResultDatabaseError;
    }
    return result;
}

int CPhoneDatabase::CheckLoaded() const {
    return loaded_ ? 0 : kResultDatabaseError;
}

int CPhoneDatabase::LoadPhoneDatabase(const std::wstring& databasePath, const FileDecoder& decode) {
    // The earlier document and phone types are dropped first, so a failed reload keeps nothing
    // from a previous database.
    databasePath_ = databasePath;
    loaded_ = false;
    phoneTypes_ = {};
    document_ = CXmlDocument();
    // The decoded text lives only in this file for the length of this call. An empty path means no
    // temporary file could be made.
    const TempFile plain(L"TDb");
    if (plain.Path().empty()) {
        return kResultDatabaseError;
    }
    if (const int decoded = decode(databasePath, plain.Path()); decoded != 0) {
        return decoded;
    }
    // Parsed here while plain still exists, since it goes out of scope on return.
    if (!document_.Load(plain.Path())) {
        return kResultDatabaseError;
    }
    return 0;
}

void CPhoneDatabase::ReadPhoneTypes() {
    phoneTypes_ = {};
    if (!loaded_) {
        return;
    }
    // Works on a copy so that document_'s cursor stays where it was.
    CXmlDocument doc = document_;
    if (!doc.SeekPath(kRootPath)) {
        return;
    }
    std::vector<S_XmlNodeTag> children;
    doc.EnumChildren(children);
    for (const S_XmlNodeTag& child : children) {
        // Each child's position is restored before its name is read. TypeIds other than 0 and 1
        // are ignored, and a later element with the same TypeId replaces an earlier one.
        doc.RestorePos(child);
        if (doc.GetNodeName() != kPhoneTypeElement) {
            continue;
        }
        const int32_t typeId = IntAttrib(doc, L"TypeId");
        if (typeId == 0 || typeId == 1) {
            phoneTypes_[typeId] = child;
        }
    }
}

std::optional<CXmlDocument> CPhoneDatabase::PhoneTypeInUse() const {
    if (!loaded_ || !phoneTypes_[kPhoneTypeInUse]) {
        return std::nullopt;
    }
    // The copy is moved to the stored phone-type position, from which callers' relative SeekPath
    // calls start.
    std::optional<CXmlDocument> doc(document_);
    doc->RestorePos(*phoneTypes_[kPhoneTypeInUse]);
    return doc;
}

void CPhoneDatabase::ReadFieldDef(RecFieldList& list, const std::wstring& name) const {
    // Emptied first, so a missing database or a missing FieldDef element yields an empty list
    // rather than the previous definitions.
    list.RemoveAll();
    std::optional<CXmlDocument> doc = PhoneTypeInUse();
    if (!doc) {
        return;
    }
    // The name is kept even when the FieldDef element below is absent.
    list.SetName(name);
    if (!doc->SeekPath(L"FieldDef/" + name)) {
        return;
    }
    std::vector<S_XmlNodeTag> children;
    doc->EnumChildren(children);
    for (const S_XmlNodeTag& child : children) {
        doc->RestorePos(child);
        // Only children whose names begin with "Field" are read, in document order, which fixes
        // each definition's position.
        if (doc->GetNodeName().starts_with(kFieldElementPrefix)) {
            list.Add(ReadField(*doc));
        }
    }
}

void CPhoneDatabase::ReadSystemDef(SystemDef_s& def, const std::wstring& type) const {
    std::optional<CXmlDocument> doc = PhoneTypeInUse();
    if (!doc) {
        return;
    }
    // A missing Timeout element keeps all the time-outs passed in. When the element is present,
    // each absent attribute reads as 0.
    if (doc->SeekPath(L"SystemDef/Timeout/" + type)) {
        def.QueryCmd = IntAttrib(*doc, L"QueryCmd");
        def.ReadCmd = IntAttrib(*doc, L"ReadCmd");
        def.WriteCmd = IntAttrib(*doc, L"WriteCmd");
        def.ClearCmd = IntAttrib(*doc, L"ClearCmd");
        def.SendCmd = IntAttrib(*doc, L"SendCmd");
        def.ClearAllOneRecord = IntAttrib(*doc, L"ClearAllOneRecord");
    }
    // The cursor moved into Timeout, so it is returned to the phone type before the Others path is
    // sought. The position is engaged because PhoneTypeInUse succeeded.
    doc->RestorePos(*phoneTypes_[kPhoneTypeInUse]);
    if (doc->SeekPath(L"SystemDef/Others/" + type)) {
        def.NeedFindEmptyIndex = IntAttrib(*doc, L"NeedFindEmptyIndex");
        def.AllFieldVisible = IntAttrib(*doc, L"AllFieldVisible");
        def.ClearAllByOneCmd = IntAttrib(*doc, L"ClearAllByOneCmd");
    }
}

void CPhoneDatabase::ReadAllDefinitions() {
    for (int storage = 0; storage < kStorageCount; ++storage) {
        ReadFieldDef(fieldLists_[storage], kStorages[storage].FieldDefName);
    }
    for (int kind = 0; kind < kSystemDefCount; ++kind) {
        // Reset before reading so that values from an earlier load do not survive a missing
        // element.
        systemDefs_[kind] = SystemDef_s();
        ReadSystemDef(systemDefs_[kind], kSystemDefTypes[kind]);
    }
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const StorageIndex index = static_cast<StorageIndex>(storage);
        // Storages not marked FollowsAllFieldVisible always get 0. The others take their kind's
        // AllFieldVisible, where 1 shows every valid field.
        const int allVisible = kStorages[index].FollowsAllFieldVisible
                                   ? systemDefs_[SystemDefOf(index)].AllFieldVisible
                                   : 0;
        fieldLists_[storage].SetAllVisible(allVisible);
    }
}
