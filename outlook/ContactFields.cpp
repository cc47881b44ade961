#include "ContactFields.h"

const std::vector<ContactFieldSource>& ContactFieldSources() {
    static const std::vector<ContactFieldSource> sources = {
        {1, false, {L"FullName"}},
        {2, true, {L"MobileTelephoneNumber"}},
        // Mobile(Work) and Office each have a number of their own, so that a record written to
        // Outlook reads back with the same fields: were both read from the business number, a
        // work mobile alone would come back as an office number too.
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
        // Not the business address, which is the office address's (18): read into the home
        // address too, it showed the office as home on the phone and was compared with, and
        // written over, the home address.
        {14, false, {L"HomeAddress", L"OtherAddress"}},
        {15, false, {L"Email1Address", L"Email2Address", L"Email3Address"}},
        {16, false, {L"WebPage"}},
        {17, false, {L"Body"}},
        {18, false, {L"BusinessAddress"}},
    };
    return sources;
}

const ContactFieldSource* FindContactFieldSource(int fieldId) {
    for (const ContactFieldSource& source : ContactFieldSources()) {
        if (source.fieldId == fieldId) {
            return &source;
        }
    }
    return nullptr;
}

const wchar_t* FirstContactProperty(int fieldId) {
    const ContactFieldSource* source = FindContactFieldSource(fieldId);
    return source ? source->properties.front() : nullptr;
}

bool ContactFieldIsStoredText(int fieldId, const std::wstring& property) {
    const ContactFieldSource* source = FindContactFieldSource(fieldId);
    return source && !source->phoneNumber && source->properties.size() == 1 &&
           property == source->properties.front();
}
