/*
 * Pins down the record model. RecValue keeps a record's values in a vector indexed by field id,
 * together with an SMS box and a sync mark. RecFieldList holds field definitions and maps list
 * positions to the positions of visible fields and back. The RecValue tests show how setting,
 * reserving and flagging grow or cut that vector. The RecFieldList tests build five definitions
 * through Field and FiveFields, then check visibility, lookup, bounds and copying.
 */
#include "RecordModel.h"

#include <gtest/gtest.h>

namespace {

TEST(RecValue, FreshRecordHasNoValuesNoBoxAndIsUntouched) {
    RecValue record;
    EXPECT_TRUE(record.GetValues().empty());
    EXPECT_EQ(record.GetSmsBox(), -1);
    EXPECT_EQ(record.GetSyncMark(), 2);
}

TEST(RecValue, ValuesOutsideTheRecordReadEmptyAndNegativeIdsChangeNothing) {
    RecValue record;
    record.SetValue(1, L"Anna");
    record.SetValue(-1, L"lost");
    // Setting id 1 creates entries 0 and 1, and the negative id adds none, so the size is 2.
    EXPECT_EQ(record.GetValues().size(), 2u);
    EXPECT_EQ(record.GetValue(1), L"Anna");
    EXPECT_EQ(record.GetValue(-1), L"");
    EXPECT_EQ(record.GetValue(2), L"");
    EXPECT_EQ(record.GetValue(100), L"");
}

TEST(RecValue, SettingAFarIdLeavesFreshEntriesBeforeIt) {
    RecValue record;
    record.SetValue(5, L"x");
    ASSERT_EQ(record.GetValues().size(), 6u);
    for (int i = 0; i < 5; ++i) {
        // Entries created only to reach id 5 have FieldID -1 and an empty value.
        EXPECT_EQ(record.GetValues()[i].FieldID, -1) << i;
        EXPECT_EQ(record.GetValues()[i].Value, L"") << i;
    }
    EXPECT_EQ(record.GetValues()[5].FieldID, 5);
    EXPECT_EQ(record.GetValue(5), L"x");
}

TEST(RecValue, ReserveGrowsAndShrinksButIgnoresZero) {
    RecValue record;
    record.SetValue(3, L"kept");
    record.SetValue(7, L"dropped");
    // A size of 0 is ignored. A size of 4 cuts the vector to ids 0 to 3, so the value at id 7 is
    // lost while id 3 survives.
    record.ReserveValues(0);
    EXPECT_EQ(record.GetValues().size(), 8u);
    record.ReserveValues(4);
    EXPECT_EQ(record.GetValues().size(), 4u);
    EXPECT_EQ(record.GetValue(3), L"kept");
    EXPECT_EQ(record.GetValue(7), L"");
    record.ReserveValues(19);
    EXPECT_EQ(record.GetValues().size(), 19u);
}

TEST(RecValue, ReadOnlyFlagsExistOnlyWhereAValueEntryExists) {
    RecValue record;
    record.SetValueFlag(2, 1);
    // No entry exists at id 2 yet, so the flag is dropped and no entry is created for it.
    EXPECT_EQ(record.GetValueFlag(2), 0);
    record.SetValue(2, L"12:00");
    record.SetValueFlag(2, 1);
    EXPECT_EQ(record.GetValueFlag(2), 1);
    EXPECT_EQ(record.GetValueFlag(-1), 0);
    EXPECT_EQ(record.GetValueFlag(3), 0);
}

TEST(RecValue, CopyKeepsValuesSmsBoxAndSyncMark) {
    RecValue record;
    record.SetValue(4, L"Hello");
    record.SetSmsBox(2);
    record.SetSyncMark(kSyncMarkAdd);
    RecValue copy = record;
    EXPECT_EQ(copy.GetValue(4), L"Hello");
    EXPECT_EQ(copy.GetSmsBox(), 2);
    // kSyncMarkAdd has the value 1, while a fresh record starts at 2.
    EXPECT_EQ(copy.GetSyncMark(), 1);
}

TEST(FieldDefinitions, DefaultsOfADefinitionNotReadFromTheDatabase) {
    RecField_s field;
    EXPECT_EQ(field.FieldID, -1);
    EXPECT_EQ(field.NameID, -1);
    EXPECT_EQ(field.ValidField, 0);
    EXPECT_EQ(field.FieldWidth, 100);
    EXPECT_EQ(field.GridColumn, -1);
    EXPECT_EQ(field.Visible, 1);
    EXPECT_EQ(field.CanModify, 1);
    EXPECT_EQ(field.Control.ControlType, L"EDIT");
    EXPECT_EQ(field.Control.LimitText, -1);
    EXPECT_EQ(field.Control.LimitTextUcs2, -1);
}

RecField_s Field(int id, int valid, int visible) {
    RecField_s field;
    field.FieldID = id;
    // Only id, validity and visibility are set; every other member keeps the defaults checked
    // above.
    field.ValidField = valid;
    field.Visible = visible;
    return field;
}

// Definitions: 0 valid hidden, 1 valid visible, 2 invalid visible, 3 valid visible,
// 4 invalid hidden.
RecFieldList FiveFields() {
    RecFieldList list;
    list.Add(Field(0, 1, 0));
    list.Add(Field(1, 1, 1));
    list.Add(Field(2, 0, 1));
    list.Add(Field(3, 1, 1));
    list.Add(Field(4, 0, 0));
    return list;
}

TEST(RecFieldList, FreshListIsEmpty) {
    RecFieldList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetVisibleCount(), 0);
    EXPECT_EQ(list.VisibleToField(0), -1);
    EXPECT_EQ(list.FieldToVisible(0), -1);
    EXPECT_EQ(list.GetAllVisible(), 0);
    EXPECT_EQ(list.GetName(), L"");
}

TEST(RecFieldList, VisibilityFollowsValidityVisibleAndAllVisible) {
    struct Case {
        int allVisible;
        std::vector<int> visibleToField;
        std::vector<int> fieldToVisible;
    };
    // With all-visible off, a field shows only when it is both valid and visible, which gives
    // fields 1 and 3. With it on, validity alone decides, so hidden field 0 joins. Field 2 is
    // visible but invalid and never shows. fieldToVisible gives each field's visible position, or
    // -1.
    const Case cases[] = {
        {0, {1, 3}, {-1, 0, -1, 1, -1}},
        {1, {0, 1, 3}, {0, 1, -1, 2, -1}},
    };
    for (const Case& c : cases) {
        RecFieldList list = FiveFields();
        list.SetAllVisible(c.allVisible);
        ASSERT_EQ(list.GetVisibleCount(), static_cast<int>(c.visibleToField.size()));
        for (size_t v = 0; v < c.visibleToField.size(); ++v) {
            EXPECT_EQ(list.VisibleToField(static_cast<int>(v)), c.visibleToField[v]);
        }
        for (size_t i = 0; i < c.fieldToVisible.size(); ++i) {
            EXPECT_EQ(list.FieldToVisible(static_cast<int>(i)), c.fieldToVisible[i]);
            EXPECT_EQ(list.IsFieldVisible(static_cast<int>(i)), c.fieldToVisible[i] >= 0);
        }
        // Positions outside either range give -1 or false.
        EXPECT_EQ(list.VisibleToField(-1), -1);
        EXPECT_EQ(list.FieldToVisible(5), -1);
        EXPECT_FALSE(list.IsFieldVisible(5));
    }
}

TEST(RecFieldList, ClearingValidityAfterALookupHidesTheFieldAtTheNextLookup) {
    RecFieldList list = FiveFields();
    ASSERT_EQ(list.VisibleToField(0), 1);
    // Lookups follow validity changed after an earlier lookup. With field 1 invalid, only 3 shows.
    // Making 2 valid then puts it at position 0, ahead of 3.
    list.SetValidField(1, 0);
    EXPECT_EQ(list.GetVisibleCount(), 1);
    EXPECT_EQ(list.VisibleToField(0), 3);
    EXPECT_EQ(list.FieldToVisible(1), -1);
    list.SetValidField(2, 1);
    EXPECT_EQ(list.VisibleToField(0), 2);
    EXPECT_EQ(list.FieldToVisible(3), 1);
}

TEST(RecFieldList, FindFieldSkipsInvalidDefinitions) {
    RecFieldList list = FiveFields();
    EXPECT_EQ(list.FindField(3), 3);
    EXPECT_EQ(list.FindField(0), 0);
    // Id 2 exists only on an invalid definition, so it is not found until a valid one is appended.
    // That one sits at position 5, which shows the result is a list position.
    EXPECT_EQ(list.FindField(2), -1);
    EXPECT_EQ(list.FindField(9), -1);
    list.Add(Field(2, 1, 1));
    EXPECT_EQ(list.FindField(2), 5);
}

TEST(RecFieldList, GetFieldCopiesOnlyInRange) {
    RecFieldList list = FiveFields();
    RecField_s out;
    list.GetField(3, out);
    EXPECT_EQ(out.FieldID, 3);
    out.FieldID = 42;
    // Position 7 is past the five definitions, so out keeps the 42 written above, whereas
    // operator[] throws.
    list.GetField(7, out);
    EXPECT_EQ(out.FieldID, 42);
    EXPECT_EQ(list[3].FieldID, 3);
    EXPECT_THROW(list[7], std::out_of_range);
}

TEST(RecFieldList, CopyIsIndependentAndKeepsNameFlagsAndMaps) {
    RecFieldList list = FiveFields();
    list.SetName(L"PB/ME");
    list.SetAllVisible(1);
    list.SetGridColumn(1, 4);
    RecFieldList copy = list;
    // The original is changed and emptied after copying, and the copy is unaffected. With
    // all-visible on, the copy still shows fields 0, 1 and 3.
    list.SetValidField(0, 0);
    list.RemoveAll();
    EXPECT_EQ(copy.GetName(), L"PB/ME");
    EXPECT_EQ(copy.GetAllVisible(), 1);
    EXPECT_EQ(copy[1].GridColumn, 4);
    EXPECT_EQ(copy.GetVisibleCount(), 3);
    EXPECT_EQ(list.GetVisibleCount(), 0);
}

} // namespace
