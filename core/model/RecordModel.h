// The in-memory form of phone records and of the field definitions that describe them.
//
// A record (RecValue) is a bag of texts addressed by field id. Which ids exist, what they are
// called in files and how a grid shows them comes from the phone database as one RecField_s per
// field, gathered per storage in a RecFieldList. Every storage lists its definitions in field-id
// order from 0, so definition position i describes field id i: readers and grids fetch values by
// position, writers and files by FieldID, and both must agree.
//
// Nothing here fails: out-of-range ids and positions read as -1, 0 or empty and change nothing.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Synchronisation marks set by the Outlook merge and obeyed by the write-back steps.
constexpr int32_t kSyncMarkDelete = 0;
constexpr int32_t kSyncMarkAdd = 1;
constexpr int32_t kSyncMarkUntouched = 2;

// SMS box of a record whose status fields were never decoded.
constexpr int32_t kSmsBoxNone = -1;

// One field value.
struct RecValue_s {
    int32_t FieldID = -1;
    std::wstring Value;
    // 1 makes grids show the cell read-only even where the field may be modified; only the
    // calendar date check sets it.
    int32_t ReadOnly = 0;
};

// A contact's name in the parts Outlook keeps it in.
struct NameParts_s {
    std::wstring Title; // "Dr.", "Mrs.", ...
    std::wstring First;
    std::wstring Middle;
    std::wstring Last;
    std::wstring Suffix; // "Jr.", "III", ...

    bool operator==(const NameParts_s&) const = default;
};

// One record: values at the position of their field id, an SMS box and a synchronisation mark.
class RecValue {
public:
    // The text of the field id; empty when the id is negative or beyond the values held.
    std::wstring GetValue(int fieldId) const;
    // Grows the values to fieldId + 1 entries when needed; a negative id changes nothing.
    void SetValue(int fieldId, const std::wstring& text);
    // Sets the number of value entries when count > 0 (fresh entries added, extra ones dropped).
    void ReserveValues(int count);

    int GetValueFlag(int position) const;
    void SetValueFlag(int position, int flag);

    int GetSmsBox() const { return smsBox_; }
    void SetSmsBox(int box) { smsBox_ = box; }
    int GetSyncMark() const { return syncMark_; }
    void SetSyncMark(int mark) { syncMark_ = mark; }

    // The entry id of the Outlook item a record was read from, by which the synchronisation
    // changes that very item; empty for a record that did not come from an Outlook item.
    const std::wstring& GetOutlookEntryId() const { return outlookEntryId_; }
    void SetOutlookEntryId(std::wstring entryId) { outlookEntryId_ = std::move(entryId); }
    // The parts Outlook keeps the name of the contact a record was read from in, by which a
    // phone name written in another form ("Berg, Anna" for "Anna Berg") is still known as the
    // contact's; none for a record that did not come from an Outlook contact.
    const std::optional<NameParts_s>& GetOutlookNameParts() const { return outlookNameParts_; }
    void SetOutlookNameParts(NameParts_s parts) { outlookNameParts_ = std::move(parts); }
    // The fields of the Outlook item a record was read from that hold more there than the phone
    // can say (the schedule of a series that repeats on several days, every few weeks, on a
    // weekday of the month or with changed occurrences): the phone's values do not replace them.
    // Empty for other records.
    const std::vector<int>& GetOutlookKeptFields() const { return outlookKeptFields_; }
    void SetOutlookKeptFields(std::vector<int> fieldIds) {
        outlookKeptFields_ = std::move(fieldIds);
    }
    // The Outlook property the value of a field was read from, where Outlook has several a field
    // may come from (a home number from HomeTelephoneNumber or Home2TelephoneNumber): a changed
    // value goes back there. Empty for a field read from none, or read empty.
    std::wstring GetOutlookProperty(int fieldId) const;
    void SetOutlookProperty(int fieldId, const std::wstring& property);
    const std::map<int32_t, std::wstring>& GetOutlookProperties() const {
        return outlookProperties_;
    }

    const std::vector<RecValue_s>& GetValues() const { return values_; }

private:
    std::vector<RecValue_s> values_;
    int32_t smsBox_ = kSmsBoxNone;
    int32_t syncMark_ = kSyncMarkUntouched;
    std::wstring outlookEntryId_;
    std::optional<NameParts_s> outlookNameParts_;
    std::vector<int> outlookKeptFields_;
    std::map<int32_t, std::wstring> outlookProperties_;
};

// The records of one storage. Grids address a record by its position in the list, so positions
// must stay valid while records are added and removed elsewhere.
using RecordList = std::list<RecValue>;

// Control types of FieldControl_s::ControlType.
inline constexpr wchar_t kControlEdit[] = L"EDIT";
inline constexpr wchar_t kControlComboBox[] = L"COMBOBOX";
inline constexpr wchar_t kControlDate[] = L"DATE";
inline constexpr wchar_t kControlTime[] = L"TIME";

// How an editor edits a field's value.
struct FieldControl_s {
    std::wstring ControlType = kControlEdit;
    std::wstring DefaultValue;
    // The longest text of the field, where it is above 0: in a grid's cell (typed or pasted) as on
    // the phone. Text that codes as GSM 7-bit keeps LimitText characters; text that needs UCS-2
    // keeps LimitTextUcs2 characters, or half of LimitText while LimitTextUcs2 is -1.
    int32_t LimitText = -1;
    int32_t LimitTextUcs2 = -1;
    int32_t TextPhone = 0;
    int32_t DefaultTextId = 0;
    int32_t TextNumber = 0;
    std::wstring TextNumberMin;
    std::wstring TextNumberMax;
    std::wstring ListText; // choices separated by "|"
    std::wstring ListData; // stored values of the choices
    std::wstring ListTextId;
    std::wstring DateLimitMin; // year/month/day
    std::wstring DateLimitMax;
};

// One field definition. The defaults hold only for a definition not read from the database: the
// reader assigns every attribute, so an absent integer reads as 0 there.
struct RecField_s {
    int32_t FieldID = -1;
    int32_t NameID = -1;
    std::wstring XmlTagName;
    std::wstring CsvTagName;
    std::wstring CsvGbTagName;
    int32_t ValidField = 0;
    int32_t FieldWidth = 100;
    int32_t GridColumn = -1;
    int32_t NeedQpCoding = 0;
    int32_t Visible = 1;
    int32_t CanModify = 1;
    int32_t SyncKey = 0;
    int32_t SyncItem = 0;
    std::wstring OutlookItemName;
    FieldControl_s Control;
};

// The field definitions of one storage with the maps between definition positions and the
// positions of the visible definitions. Definitions change after loading only through
// SetValidField and SetGridColumn, which keeps the maps in step with the visibility rule.
class RecFieldList {
public:
    int GetCount() const { return static_cast<int>(fields_.size()); }
    // Copies the definition into out; nothing when the position is out of range.
    void GetField(int position, RecField_s& out) const;
    // The definition at a valid position (std::out_of_range otherwise).
    const RecField_s& operator[](int position) const { return fields_.at(position); }

    void SetValidField(int position, int valid);
    void SetGridColumn(int position, int column);

    // Position of the first valid definition with the field id; -1 if none.
    int FindField(int fieldId) const;

    // Valid, and Visible or the list's all-visible flag set.
    bool IsFieldVisible(int position) const;
    int GetVisibleCount();
    int VisibleToField(int visiblePosition);
    int FieldToVisible(int position);

    void SetAllVisible(int allVisible);
    int GetAllVisible() const { return allVisible_; }

    const std::wstring& GetName() const { return name_; }
    void SetName(const std::wstring& name) { name_ = name; }

    void RemoveAll();
    void Add(const RecField_s& field);

private:
    void RebuildMapsIfDirty();

    std::vector<RecField_s> fields_;
    std::vector<int> fieldToVisible_;
    std::vector<int> visibleToField_;
    bool mapsDirty_ = true;
    int32_t allVisible_ = 0;
    std::wstring name_;
};
