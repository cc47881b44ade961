// The properties of the stand-in's items that Outlook keeps linked, read and written as Outlook
// reads and writes them:
// - a contact's FullName is parsed into FirstName, MiddleName and LastName ("Berg, Anna" and
//   "Anna Berg" both give first name Anna, last name Berg) and read back from them ("Anna Berg");
// - an appointment's Start, End and Duration (minutes) hang together: a new Start keeps the
//   duration and moves the end, a new End or Duration changes the duration;
// - a series' pattern governs its dates: its Start is the pattern's first day at the pattern's
//   StartTime, its End as long after as EndTime is after StartTime, and a Start or End written
//   to the series goes into the pattern.
// Values are the store's texts (OutlookStore.h).
#pragma once

#include "OutlookStore.h"

#include <optional>
#include <string>

namespace standin {

// The value a read of the property gives; none when the item's kind has no such property.
std::optional<std::wstring> ReadItemProperty(const StoreItem& item, const std::wstring& name);

// Writes the value of a property the item's kind has, with what it changes of the linked ones.
void WriteItemProperty(StoreItem& item, const std::wstring& name, const std::wstring& text);

// Writes a property of the item's recurrence pattern; the series' dates follow it.
void WriteRecurrenceProperty(StoreItem& item, const std::wstring& name, const std::wstring& text);

// Gives a series without a pattern the weekly one Outlook makes when a pattern is first asked
// for, starting on the appointment's own day and times.
void MakeSeries(StoreItem& item);

// Brings an item that was built or loaded into the shape Outlook keeps it in: a contact's name
// parts from its FullName (or its FullName from its parts), a series' Start and End from its
// pattern.
void NormaliseItem(StoreItem& item);

struct NameParts {
    std::wstring first;
    std::wstring middle;
    std::wstring last;

    bool operator==(const NameParts&) const = default;
};

// "Last, First Middle" or "First Middle Last"; one word is a first name. Titles and suffixes
// ("Dr.", "Jr.") are not told apart from names.
NameParts ParseFullName(const std::wstring& fullName);
// The parts that are set, in the order first, middle, last, one space apart.
std::wstring ComposeFullName(const NameParts& parts);

} // namespace standin
