// Reading the Outlook contact folder chosen for phone-book synchronisation into phone-book
// records: one record per contact, and one per member of each distribution list.
//
// Phone-book fields from a contact (a, then b: b only when a is empty; F keeps only the
// phone-number characters, so a number of none of them counts as empty):
//    1 FullName                        11 CompanyName    12 Department    13 JobTitle
//    2 F(MobileTelephoneNumber)        14 BusinessAddress, HomeAddress, OtherAddress
//    3 F(Business2TelephoneNumber)     15 Email1Address, Email2Address, Email3Address
//    4 F(HomeTelephoneNumber, Home2TelephoneNumber)                16 WebPage   17 Body
//    5 F(BusinessTelephoneNumber, CompanyMainTelephoneNumber)
//    6 F(BusinessFaxNumber)            18 BusinessAddress
//    7 F(OtherTelephoneNumber, PrimaryTelephoneNumber, AssistantTelephoneNumber, PagerNumber,
//        CallbackTelephoneNumber, CarTelephoneNumber, ISDNNumber, OtherFaxNumber,
//        RadioTelephoneNumber, TelexNumber, TTYTDDTelephoneNumber)
//    8, 9, 10 (group, picture, ring) empty
// A distribution-list member gives field 1 = its Name and field 15 = its Address.
#pragma once

#include "OutlookObject.h"
#include "RecordModel.h"
#include "TavikApp.h"

#include <functional>
#include <string>

// Reads one property of a contact by its name.
using ContactPropertyReader = std::function<std::wstring(const wchar_t* property)>;

// The record of one contact, fields 1 to 18 all set (the empty ones too). A property is read
// only when the fields need it: a fallback only while the earlier ones of its row are empty.
RecValue ContactToRecord(const ContactPropertyReader& read);

// The record of an Outlook contact, each property asked of it once, with the parts Outlook
// keeps its name in (Title, FirstName, MiddleName, LastName, Suffix).
RecValue ContactItemToRecord(const COlObject& contact);

// True when Outlook has a property the field is read from: not for the group, picture and ring
// tone (8, 9, 10), the index, or any field the table above does not name.
bool ContactFieldHasProperty(int fieldId);

// True when the field holds the property's text as Outlook keeps it (FullName, CompanyName,
// ...): no phone number, which the record keeps filtered, and no field filled from several
// properties.
bool ContactFieldIsStoredText(int fieldId, const std::wstring& property);

// Worker: empties the list and fills it with the folder's contacts and distribution-list
// members, in folder order, as operation "Read Outlook Contact". A contact's record carries its
// entry id. Items of other kinds are passed over. 0, kResultOutlookContacts (messages 3003 and
// 3004, or items that could not be read, as OutlookFolderAccess.h says) or kResultAborted.
// Members are read only for the Outlook versions the start-up knows (11 or 12). The field
// definitions are not consulted.
int ReadOutlookContacts(CTavikApp& app, RecordList& records, const RecFieldList& fields);
