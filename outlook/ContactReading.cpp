/*
 * Builds phone-book records from Outlook contacts. ContactToRecord reads the first property of
 * every row, then, for the rows in kFallbackOrder, reads further properties one by one while the
 * field is still empty, each through the given reader, so a property is asked for only when it is
 * needed. Each field remembers the property its non-empty value came from. ContactItemToRecord
 * plugs in a contact's GetText and adds the name parts, and ReadOutlookContacts drives this over
 * the folder through ReadItem.
 */
#include "ContactReading.h"

#include "ContactFields.h"
#include "OutlookFolderAccess.h"
#include "OutlookIds.h"
#include "SmsTextRules.h"

#include <array>

namespace {

// The highest field id. The array of fields is indexed by id, so slot 0 is unused, and ids 8 to
// 10, which have no row, stay empty.
constexpr int kLastContactField = 18;

// The fields with fallbacks, in the order their further properties are read.
constexpr std::array<int, 5> kFallbackOrder = {4, 5, 15, 14, 7};

std::wstring ReadSource(const ContactPropertyReader& read, const ContactFieldSource& source,
                        size_t which) {
    const std::wstring value = read(source.properties[which]);
    // Phone-number rows are filtered here, so a value with no phone-number characters counts as
    // empty and lets the next property be tried.
    return source.phoneNumber ? FilterPhoneNumber(value) : value;
}

// A field's value and the property it came from.
struct FieldRead {
    std::wstring value;
    const wchar_t* property = nullptr;
};

void ReadInto(FieldRead& field, const ContactPropertyReader& read, const ContactFieldSource& source,
              size_t which) {
    field.value = ReadSource(read, source, which);
    // An empty value leaves property null, so the record names no property for that field.
    field.property = field.value.empty() ? nullptr : source.properties[which];
}

// True for a contact or a distribution list; an item of any other kind is passed over without
// its progress (it cannot be an entry of the phone book).
bool ReadItem(const COlObject& item, RecordList& records) {
    const COlObject contact = item.As(kIidContactItem);
    if (!contact.IsEmpty()) {
        RecValue record = ContactItemToRecord(contact);
        record.SetOutlookEntryId(contact.GetText(L"EntryID"));
        records.push_back(std::move(record));
        return true;
    }
    // A distribution list returns true without a record, so it counts for progress; any other kind
    // returns false.
    return !item.As(kIidDistListItem).IsEmpty();
}

} // namespace

RecValue ContactItemToRecord(const COlObject& contact) {
    RecValue record =
        ContactToRecord([&](const wchar_t* property) { return contact.GetText(property); });
    record.SetOutlookNameParts({contact.GetText(L"Title"), contact.GetText(L"FirstName"),
                                contact.GetText(L"MiddleName"), contact.GetText(L"LastName"),
                                contact.GetText(L"Suffix")});
    return record;
}

RecValue ContactToRecord(const ContactPropertyReader& read) {
    std::array<FieldRead, kLastContactField + 1> fields;
    for (const ContactFieldSource& source : ContactFieldSources()) {
        ReadInto(fields[source.fieldId], read, source, 0);
    }
    for (const int fieldId : kFallbackOrder) {
        // Every id in kFallbackOrder has a row in ContactFieldSources, so the dereference always
        // finds one.
        const ContactFieldSource& source = *FindContactFieldSource(fieldId);
        // The loop starts at 1 because the first pass read index 0, and it stops at the first
        // non-empty value; field 15, for example, reads Email2Address only when Email1Address is
        // empty.
        for (size_t which = 1; fields[fieldId].value.empty() && which < source.properties.size();
             ++which) {
            ReadInto(fields[fieldId], read, source, which);
        }
    }
    RecValue record;
    for (int fieldId = 1; fieldId <= kLastContactField; ++fieldId) {
        // All 18 fields are set, empty ones too.
        record.SetValue(fieldId, fields[fieldId].value);
        if (fields[fieldId].property) {
            record.SetOutlookProperty(fieldId, fields[fieldId].property);
        }
    }
    return record;
}

int ReadOutlookContacts(CTavikApp& app, RecordList& records, const RecFieldList&) {
    app.BeginProgressOperation(kStrReadOutlookContacts);
    records.clear();
    const int result = ReadFolderItems(
        app, kContactFolder, [&](const COlObject& item) { return ReadItem(item, records); });
    app.EndProgressOperation(kStrReadOutlookContacts, result);
    return result;
}
