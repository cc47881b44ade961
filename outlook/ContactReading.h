// Reading the Outlook contact folder chosen for phone-book synchronisation into phone-book
// records: one record per contact, its fields from the properties ContactFields.h names (a
// fallback only when the properties before it in its row are empty), each field remembering the
// property its value came from. Distribution lists are passed over before their members are
// read: a member is no contact, takes no part in a synchronisation, and one whose address the
// user declined to let the program read would otherwise fail the whole read.
#pragma once

#include "OutlookObject.h"
#include "RecordModel.h"
#include "TavikApp.h"

#include <functional>
#include <string>

// Reads one property of a contact by its name.
using ContactPropertyReader = std::function<std::wstring(const wchar_t* property)>;

// The record of one contact, fields 1 to 18 all set (the empty ones too), and the property each
// value came from. A property is read only when the fields need it: a fallback only while the
// earlier ones of its row are empty.
RecValue ContactToRecord(const ContactPropertyReader& read);

// The record of an Outlook contact, each property asked of it once, with the parts Outlook
// keeps its name in (Title, FirstName, MiddleName, LastName, Suffix).
RecValue ContactItemToRecord(const COlObject& contact);

// Worker: empties the list and fills it with the folder's contacts in folder order, as
// operation "Read Outlook Contact". A contact's record carries its entry id. Distribution lists
// and items of other kinds give no record; a distribution list counts for progress. 0,
// kResultOutlookContacts (messages 3003 and 3004, or items that could not be read, as
// OutlookFolderAccess.h says) or kResultAborted. The field definitions are not consulted.
int ReadOutlookContacts(CTavikApp& app, RecordList& records, const RecFieldList& fields);
