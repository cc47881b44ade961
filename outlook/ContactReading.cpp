#include "ContactReading.h"

#include "OutlookFolderAccess.h"
#include "OutlookIds.h"
#include "OutlookVersion.h"
#include "SmsTextRules.h"

#include <array>
#include <map>
#include <vector>

namespace {

constexpr int kLastContactField = 18;

// Where a phone-book field comes from: its properties in the order they are tried.
struct ContactFieldSource {
    int fieldId;
    bool phoneNumber; // filtered to the phone-number characters
    std::vector<const wchar_t*> properties;
};

const std::vector<ContactFieldSource> kContactFieldSources = {
    {1, false, {L"FullName"}},
    {2, true, {L"MobileTelephoneNumber"}},
    // Mobile(Work) and Office each have a number of their own, so that a record written to
    // Outlook reads back with the same fields: were both read from the business number, a work
    // mobile alone would come back as an office number too.
    {3, true, {L"Business2TelephoneNumber"}},
    {4, true, {L"HomeTelephoneNumber", L"Home2TelephoneNumber"}},
    {5, true, {L"BusinessTelephoneNumber", L"CompanyMainTelephoneNumber"}},
    {6, true, {L"BusinessFaxNumber"}},
    {7,
     true,
     {L"OtherTelephoneNumber", L"PrimaryTelephoneNumber", L"AssistantTelephoneNumber",
      L"PagerNumber", L"CallbackTelephoneNumber", L"CarTelephoneNumber", L"ISDNNumber",
      L"OtherFaxNumber", L"RadioTelephoneNumber", L"TelexNumber", L"TTYTDDTelephoneNumber"}},
    {11, false, {L"CompanyName"}},
    {12, false, {L"Department"}},
    {13, false, {L"JobTitle"}},
    {14, false, {L"BusinessAddress", L"HomeAddress", L"OtherAddress"}},
    {15, false, {L"Email1Address", L"Email2Address", L"Email3Address"}},
    {16, false, {L"WebPage"}},
    {17, false, {L"Body"}},
    {18, false, {L"BusinessAddress"}},
};

// The fields with fallbacks, in the order their further properties are read.
constexpr std::array<int, 5> kFallbackOrder = {4, 5, 15, 14, 7};

std::wstring ReadSource(const ContactPropertyReader& read, const ContactFieldSource& source,
                        size_t which) {
    const std::wstring value = read(source.properties[which]);
    return source.phoneNumber ? FilterPhoneNumber(value) : value;
}

// The source of the field; null for a field no property fills.
const ContactFieldSource* FindSource(int fieldId) {
    for (const ContactFieldSource& source : kContactFieldSources) {
        if (source.fieldId == fieldId) {
            return &source;
        }
    }
    return nullptr;
}

constexpr int kMemberNameField = 1;
constexpr int kMemberAddressField = 15;

void AppendMembers(const CTavikApp& app, const COlObject& list, RecordList& records) {
    const int count = list.GetInt(L"MemberCount");
    for (int j = 1; j <= count; ++j) {
        const COlObject member = list.CallForObject(L"GetMember", com::Variant::Int(j));
        const int version = app.GetOutlookVersion();
        if (version == kOutlookVersionOld || version == kOutlookVersionNew) {
            RecValue record;
            record.SetValue(kMemberNameField, member.GetText(L"Name"));
            record.SetValue(kMemberAddressField, member.GetText(L"Address"));
            records.push_back(record);
        }
    }
}

// True for a contact or a distribution list; an item of any other kind is passed over without
// its progress (it cannot be an entry of the phone book).
bool ReadItem(const CTavikApp& app, const COlObject& item, RecordList& records) {
    const COlObject contact = item.As(kIidContactItem);
    if (!contact.IsEmpty()) {
        RecValue record = ContactItemToRecord(contact);
        record.SetOutlookEntryId(contact.GetText(L"EntryID"));
        records.push_back(std::move(record));
        return true;
    }
    const COlObject list = item.As(kIidDistListItem);
    if (list.IsEmpty()) {
        return false;
    }
    // Members are no items of their own: their records carry no entry id.
    AppendMembers(app, list, records);
    return true;
}

} // namespace

RecValue ContactItemToRecord(const COlObject& contact) {
    // Fields 14 and 18 both begin with the business address: each property is asked of Outlook
    // once.
    std::map<std::wstring, std::wstring> read;
    RecValue record = ContactToRecord([&](const wchar_t* property) {
        const auto [value, added] = read.try_emplace(property);
        if (added) {
            value->second = contact.GetText(property);
        }
        return value->second;
    });
    record.SetOutlookNameParts({contact.GetText(L"Title"), contact.GetText(L"FirstName"),
                                contact.GetText(L"MiddleName"), contact.GetText(L"LastName"),
                                contact.GetText(L"Suffix")});
    return record;
}

bool ContactFieldHasProperty(int fieldId) {
    return FindSource(fieldId) != nullptr;
}

bool ContactFieldIsStoredText(int fieldId, const std::wstring& property) {
    const ContactFieldSource* source = FindSource(fieldId);
    return source && !source->phoneNumber && source->properties.size() == 1 &&
           property == source->properties.front();
}

RecValue ContactToRecord(const ContactPropertyReader& read) {
    std::array<std::wstring, kLastContactField + 1> values;
    for (const ContactFieldSource& source : kContactFieldSources) {
        values[source.fieldId] = ReadSource(read, source, 0);
    }
    for (const int fieldId : kFallbackOrder) {
        const ContactFieldSource& source = *FindSource(fieldId);
        for (size_t which = 1; values[fieldId].empty() && which < source.properties.size();
             ++which) {
            values[fieldId] = ReadSource(read, source, which);
        }
    }
    RecValue record;
    for (int fieldId = 1; fieldId <= kLastContactField; ++fieldId) {
        record.SetValue(fieldId, values[fieldId]);
    }
    return record;
}

int ReadOutlookContacts(CTavikApp& app, RecordList& records, const RecFieldList&) {
    app.BeginProgressOperation(kStrReadOutlookContacts);
    records.clear();
    const int result = ReadFolderItems(app, kContactFolder, [&](const COlObject& item) {
        return ReadItem(app, item, records);
    });
    app.EndProgressOperation(kStrReadOutlookContacts, result);
    return result;
}
