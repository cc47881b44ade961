#include "ItemProperties.h"

#include "PropertyTable.h"

#include <cmath>
#include <cwctype>
#include <vector>

namespace standin {
namespace {

constexpr wchar_t kFullName[] = L"FullName";
constexpr wchar_t kFirstName[] = L"FirstName";
constexpr wchar_t kMiddleName[] = L"MiddleName";
constexpr wchar_t kLastName[] = L"LastName";
constexpr wchar_t kStart[] = L"Start";
constexpr wchar_t kEnd[] = L"End";
constexpr wchar_t kDuration[] = L"Duration";
constexpr wchar_t kPatternStartDate[] = L"PatternStartDate";
constexpr wchar_t kStartTime[] = L"StartTime";
constexpr wchar_t kEndTime[] = L"EndTime";
constexpr wchar_t kRecurrenceType[] = L"RecurrenceType";
constexpr wchar_t kWeekly[] = L"1";

constexpr double kMinutesPerDay = 24 * 60;

bool Is(const std::wstring& name, const wchar_t* property) {
    return _wcsicmp(name.c_str(), property) == 0;
}

std::wstring ValueOf(const PropertyMap& properties, const wchar_t* name) {
    const auto found = properties.find(name);
    return found == properties.end() ? std::wstring() : found->second;
}

std::optional<double> DateOf(const PropertyMap& properties, const wchar_t* name) {
    return TextToDate(ValueOf(properties, name));
}

double DayOf(double date) {
    return std::floor(date);
}

double TimeOfDay(double date) {
    return date - std::floor(date);
}

std::vector<std::wstring> Words(const std::wstring& text) {
    std::vector<std::wstring> words;
    std::wstring word;
    for (const wchar_t c : text + L" ") {
        if (!std::iswspace(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

std::wstring Joined(const std::vector<std::wstring>& words, size_t from, size_t to) {
    std::wstring text;
    for (size_t i = from; i < to; ++i) {
        text += (text.empty() ? L"" : L" ") + words[i];
    }
    return text;
}

std::wstring SingleSpaced(const std::wstring& text) {
    const std::vector<std::wstring> words = Words(text);
    return Joined(words, 0, words.size());
}

// ---- Contacts ----------------------------------------------------------------------------------

void SetNameParts(PropertyMap& properties, const NameParts& parts) {
    properties[kFirstName] = parts.first;
    properties[kMiddleName] = parts.middle;
    properties[kLastName] = parts.last;
    properties[kFullName] = ComposeFullName(parts);
}

NameParts NamePartsOf(const PropertyMap& properties) {
    return {ValueOf(properties, kFirstName), ValueOf(properties, kMiddleName),
            ValueOf(properties, kLastName)};
}

// ---- Appointments ------------------------------------------------------------------------------

// How long a series' occurrence lasts: from its StartTime to its EndTime, over midnight when
// the end is the earlier time of day.
std::optional<double> OccurrenceLength(const PropertyMap& pattern) {
    const std::optional<double> start = DateOf(pattern, kStartTime);
    const std::optional<double> end = DateOf(pattern, kEndTime);
    if (!start || !end) {
        return std::nullopt;
    }
    double length = TimeOfDay(*end) - TimeOfDay(*start);
    return length < 0 ? length + 1 : length;
}

// A series' Start and End from its pattern, where the pattern says them.
void SeriesDatesFromPattern(StoreItem& item) {
    const PropertyMap& pattern = *item.recurrence;
    const std::optional<double> firstDay = DateOf(pattern, kPatternStartDate);
    const std::optional<double> startTime = DateOf(pattern, kStartTime);
    if (!firstDay || !startTime) {
        return;
    }
    const double start = DayOf(*firstDay) + TimeOfDay(*startTime);
    item.properties[kStart] = DateToText(start);
    if (const std::optional<double> length = OccurrenceLength(pattern)) {
        item.properties[kEnd] = DateToText(start + *length);
    }
}

void WriteSeriesDate(StoreItem& item, const std::wstring& name, const std::wstring& text) {
    PropertyMap& pattern = *item.recurrence;
    const std::optional<double> date = TextToDate(text);
    if (!date) {
        return;
    }
    if (Is(name, kStart)) {
        pattern[kPatternStartDate] = DateToText(DayOf(*date));
        pattern[kStartTime] = text;
    } else {
        pattern[kEndTime] = text;
    }
    item.properties[name] = text; // stands where the pattern cannot say it yet
    SeriesDatesFromPattern(item);
}

void WriteStart(StoreItem& item, const std::wstring& text) {
    const std::optional<double> oldStart = DateOf(item.properties, kStart);
    const std::optional<double> end = DateOf(item.properties, kEnd);
    const std::optional<double> newStart = TextToDate(text);
    item.properties[kStart] = text;
    if (oldStart && end && newStart) {
        item.properties[kEnd] = DateToText(*newStart + (*end - *oldStart));
    }
}

std::wstring DurationOf(const PropertyMap& properties) {
    const std::optional<double> start = DateOf(properties, kStart);
    const std::optional<double> end = DateOf(properties, kEnd);
    if (!start || !end) {
        return L"0";
    }
    return std::to_wstring(std::lround((*end - *start) * kMinutesPerDay));
}

void WriteDuration(StoreItem& item, const std::wstring& text) {
    if (const std::optional<double> start = DateOf(item.properties, kStart)) {
        WriteItemProperty(item, kEnd, DateToText(*start + _wtol(text.c_str()) / kMinutesPerDay));
    }
}

} // namespace

NameParts ParseFullName(const std::wstring& fullName) {
    NameParts parts;
    const size_t comma = fullName.find(L',');
    if (comma != std::wstring::npos) {
        parts.last = SingleSpaced(fullName.substr(0, comma));
        const std::vector<std::wstring> given = Words(fullName.substr(comma + 1));
        if (!given.empty()) {
            parts.first = given.front();
            parts.middle = Joined(given, 1, given.size());
        }
        return parts;
    }
    const std::vector<std::wstring> words = Words(fullName);
    if (!words.empty()) {
        parts.first = words.front();
    }
    if (words.size() > 1) {
        parts.last = words.back();
        parts.middle = Joined(words, 1, words.size() - 1);
    }
    return parts;
}

std::wstring ComposeFullName(const NameParts& parts) {
    std::wstring name;
    for (const std::wstring* part : {&parts.first, &parts.middle, &parts.last}) {
        if (!part->empty()) {
            name += (name.empty() ? L"" : L" ") + *part;
        }
    }
    return name;
}

std::optional<std::wstring> ReadItemProperty(const StoreItem& item, const std::wstring& name) {
    if (!FindProperty(PropertiesOf(item.kind), name)) {
        return std::nullopt;
    }
    if (item.kind == ItemKind::Appointment && Is(name, kDuration)) {
        return DurationOf(item.properties);
    }
    return ValueOf(item.properties, name.c_str());
}

void WriteItemProperty(StoreItem& item, const std::wstring& name, const std::wstring& text) {
    if (item.kind == ItemKind::Contact) {
        if (Is(name, kFullName)) {
            SetNameParts(item.properties, ParseFullName(text));
            return;
        }
        if (Is(name, kFirstName) || Is(name, kMiddleName) || Is(name, kLastName)) {
            item.properties[name] = text;
            SetNameParts(item.properties, NamePartsOf(item.properties));
            return;
        }
    }
    if (item.kind == ItemKind::Appointment) {
        if (item.recurrence && (Is(name, kStart) || Is(name, kEnd))) {
            WriteSeriesDate(item, name, text);
            return;
        }
        if (Is(name, kStart)) {
            WriteStart(item, text);
            return;
        }
        if (Is(name, kDuration)) {
            WriteDuration(item, text);
            return;
        }
    }
    item.properties[name] = text;
}

void WriteRecurrenceProperty(StoreItem& item, const std::wstring& name, const std::wstring& text) {
    MakeSeries(item);
    (*item.recurrence)[name] = text;
    SeriesDatesFromPattern(item);
}

void MakeSeries(StoreItem& item) {
    if (item.recurrence) {
        return;
    }
    PropertyMap pattern{{kRecurrenceType, kWeekly}};
    if (const std::optional<double> start = DateOf(item.properties, kStart)) {
        pattern[kPatternStartDate] = DateToText(DayOf(*start));
        pattern[kStartTime] = DateToText(*start);
    }
    if (const std::optional<double> end = DateOf(item.properties, kEnd)) {
        pattern[kEndTime] = DateToText(*end);
    }
    item.recurrence = pattern;
}

void NormaliseItem(StoreItem& item) {
    if (item.kind == ItemKind::Contact) {
        const NameParts parts = NamePartsOf(item.properties);
        if (parts != NameParts{}) {
            SetNameParts(item.properties, parts);
        } else if (!ValueOf(item.properties, kFullName).empty()) {
            SetNameParts(item.properties, ParseFullName(ValueOf(item.properties, kFullName)));
        }
    }
    if (item.kind == ItemKind::Appointment && item.recurrence) {
        SeriesDatesFromPattern(item);
    }
}

} // namespace standin
