// Which properties the stand-in's items have, by kind, and their automation types: the ones the
// program reads and writes, and a few more a test may want to see in a dump.
#pragma once

#include "OutlookStore.h"

#include <optional>
#include <span>
#include <string>

namespace standin {

enum class PropertyType { Text, Date, Bool, Int };

struct PropertyDef {
    const wchar_t* name;
    PropertyType type;
    // False: the value is worked out from others (an appointment's Duration) and not kept.
    bool stored = true;
};

// The read and write properties of an item kind (read-only ones such as IsRecurring or
// MemberCount are the objects' own).
std::span<const PropertyDef> PropertiesOf(ItemKind kind);
// The stored properties of a recurrence pattern.
std::span<const PropertyDef> RecurrenceProperties();
// Those of an exception of a series: the occurrence it stands for (OriginalDate), and whether
// that occurrence was deleted or else when it takes place instead.
std::span<const PropertyDef> ExceptionProperties();
// The type of one of them; none when the kind has no such property.
std::optional<PropertyType> FindProperty(std::span<const PropertyDef> properties,
                                         const std::wstring& name);

// The element name of an item kind in the store file ("Contact", ...), and back.
const wchar_t* ElementOf(ItemKind kind);
std::optional<ItemKind> KindOfElement(const std::wstring& element);

// Dates as the store file keeps them, "YYYY-MM-DD HH:MM:SS", and back; none for a text that is
// no such date.
std::wstring DateToText(double date);
std::optional<double> TextToDate(const std::wstring& text);

} // namespace standin
