// Which properties of an Outlook contact each phone-book field is read from and written to: the
// one table that the contact reader, the find filter and the writers all go through, so that a
// field is compared with, and written back to, the property it was read from.
//
// Per field, its properties in the order they are tried (F: filtered to the phone-number
// characters, so a number of none of them counts as empty):
//    1 FullName                        11 CompanyName    12 Department    13 JobTitle
//    2 F(MobileTelephoneNumber)        14 HomeAddress, OtherAddress
//    3 F(Business2TelephoneNumber)     15 Email1Address, Email2Address, Email3Address
//    4 F(HomeTelephoneNumber, Home2TelephoneNumber)                16 WebPage   17 Body
//    5 F(BusinessTelephoneNumber, CompanyMainTelephoneNumber)
//    6 F(BusinessFaxNumber)            18 BusinessAddress
//    7 F(OtherTelephoneNumber, PrimaryTelephoneNumber, AssistantTelephoneNumber, PagerNumber,
//        CallbackTelephoneNumber, CarTelephoneNumber, ISDNNumber, OtherFaxNumber,
//        RadioTelephoneNumber, TelexNumber, TTYTDDTelephoneNumber)
//    8, 9, 10 (group, picture, ring) have none.
// The business address is the office address's alone: the home address never shows the office.
// A value goes to the property it was read from; a field the contact gave no value goes to the
// first property of its row.
#pragma once

#include <string>
#include <vector>

struct ContactFieldSource {
    int fieldId;
    bool phoneNumber; // filtered to the phone-number characters
    std::vector<const wchar_t*> properties;
};

// The rows of the table above, in the order of their field ids.
const std::vector<ContactFieldSource>& ContactFieldSources();

// The row of the field; null for a field no property fills.
const ContactFieldSource* FindContactFieldSource(int fieldId);

// The property a value of the field goes to when the contact gave the field none: the first of
// its row; null for a field without properties.
const wchar_t* FirstContactProperty(int fieldId);

// True when the field holds the property's text as Outlook keeps it (FullName, CompanyName,
// ...): no phone number, which the record keeps filtered, and no field filled from several
// properties.
bool ContactFieldIsStoredText(int fieldId, const std::wstring& property);
