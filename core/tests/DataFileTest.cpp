// Data files: the record document of every storage, its edge cases, and the coded file through
// the file coder server, including files that are damaged on disk.
#include "DataFile.h"

#include "RecordRows.h"
#include "ScratchFolder.h"
#include "ScratchTempFolder.h"
#include "ShippedFieldLists.h"
#include "SystemErrorText.h"
#include "XmlDocument.h"
#include "win32/Handles.h"
#include "ZentabrelClient.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

// Describes one field for MakeTaggedFields. valid defaults to 1, so {L"Name"} gives a field that
// is saved, and {L"Unused", 0} gives one that is left out.
struct FieldSpec {
    const wchar_t* tag;
    int32_t valid = 1;
};

// Field IDs are handed out from 0 in the order of the specs, so a field's FieldID equals its
// position. MakeRecord numbers values the same way, so value i of a record always lands in field
// i.
RecFieldList MakeTaggedFields(std::initializer_list<FieldSpec> specs) {
    RecFieldList fields;
    int id = 0;
    for (const FieldSpec& spec : specs) {
        RecField_s field;
        field.FieldID = id++;
        field.XmlTagName = spec.tag;
        field.ValidField = spec.valid;
        fields.Add(field);
    }
    return fields;
}

// Stores the value at position i under ID i, matching the IDs that MakeTaggedFields gives. Extra
// values beyond the field count are kept in the record but belong to no field.
RecValue MakeRecord(std::initializer_list<std::wstring> values) {
    RecValue record;
    int id = 0;
    for (const std::wstring& value : values) {
        record.SetValue(id++, value);
    }
    return record;
}

// Values that the document must escape and keep: markup characters, quotes, a line break,
// non-ASCII text and blanks at both ends.
std::wstring SampleValue(int storage, int record, int field) {
    // There are five shapes, picked by (record + field) % 5. For example, record 2 and field 4
    // give 6 % 5 = 1, the markup shape. A storage of 3 then adds " 3.2.4".
    static const std::array<std::wstring, 5> kShapes = {
        L"Zhang \u5f20\u4e09 \u00e9\u00e8", L"<b>&amp; \"quoted\" 'it'</b>", L"line one\nline two\r\nthree \U0001F600",
        L"+49 (30) 123-456", L"  padded  "};
    // The storage.record.field suffix makes every value unique. A value read into the wrong
    // record, field or storage therefore fails the comparison instead of matching by chance.
    return kShapes[(record + field) % kShapes.size()] + L" " + std::to_wstring(storage) + L"." +
           std::to_wstring(record) + L"." + std::to_wstring(field);
}

// Fills only fields with ValidField 1 and a non-empty tag, keyed by FieldID, while the shape and
// suffix use the position i. Other fields stay unset. A count of 0 gives an empty list.
RecordList SampleRecords(int storage, const RecFieldList& fields, int count) {
    RecordList records;
    for (int r = 0; r < count; ++r) {
        RecValue record;
        for (int i = 0; i < fields.GetCount(); ++i) {
            if (fields[i].ValidField == 1 && !fields[i].XmlTagName.empty()) {
                record.SetValue(fields[i].FieldID, SampleValue(storage, r, i));
            }
        }
        records.push_back(record);
    }
    return records;
}

// Every test gets its own ScratchFolder, so record.xml and the other files start absent and never
// leak between tests.
class DataFileTest : public ::testing::Test {
protected:
    std::wstring Document() const { return scratch.File(L"record.xml"); }
    void CreateDocument() {
        // SYSTEMTIME members run year, month, day of week, day, hour, minute, second,
        // milliseconds. The day-of-week slot is 0. These values give the Date and Time attributes
        // checked in the first test.
        SYSTEMTIME time{2027, 3, 0, 3, 9, 5, 7, 0};
        // Being a fatal assertion inside a helper, a failure here ends only this helper. The
        // calling test continues unless it checks for fatal failures.
        ASSERT_EQ(CreateDataDocument(Document(), L"1.0.0.1", time), 0);
    }
    // A document whose storage element holds the given inner text.
    void WriteStorage(const std::wstring& node, const std::wstring& attributes,
                      const std::wstring& inner) {
        // The node name is written as a direct child of the Tavik root. attributes must start with
        // a space, as in " Num=\"3\"", because it is appended right after the node name.
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDoc(L"<Tavik><" + node + attributes + L">" + inner + L"</" + node +
                               L"></Tavik>"));
        // Overwrites record.xml whole, replacing anything CreateDocument or an earlier
        // WriteStorage wrote.
        ASSERT_TRUE(doc.Save(Document()));
    }
    // Raw bytes, so that comparisons catch any change of encoding, whitespace or attribute order,
    // not only changed values.
    std::vector<uint8_t> DocumentBytes() const { return scratch.Read(L"record.xml"); }

    ScratchFolder scratch;
};

TEST_F(DataFileTest, NewDocumentCarriesVersionDateTimeAndEveryEmptyStorage) {
    CreateDocument();
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(Document()));
    ASSERT_TRUE(doc.SeekPath(L"/Tavik"));
    EXPECT_EQ(doc.GetAttrib(L"Version"), L"1.0.0.1");
    EXPECT_EQ(doc.GetAttrib(L"Date"), L"2027/03/03");
    EXPECT_EQ(doc.GetAttrib(L"Time"), L"09:05:07");
    EXPECT_EQ(doc.GetAttrib(L"Complete"), L"0");
    // Searches the whole document text, so it checks that an empty ShowName attribute appears
    // somewhere, not which element carries it.
    EXPECT_NE(doc.GetDoc().find(L"ShowName=\"\""), std::wstring::npos);
    // Each storage node must already exist in a new document, even though no records were saved.
    for (const StorageInfo& storage : kStorages) {
        EXPECT_TRUE(doc.SeekPath(storage.DataFileNode)) << storage.DataFileNode;
    }
}

TEST_F(DataFileTest, MarkingCompleteSetsTheRootFlag) {
    CreateDocument();
    // Starts true so that ReadDataComplete must actively report false; a read that left the
    // variable alone would fail here.
    bool complete = true;
    ASSERT_EQ(ReadDataComplete(Document(), complete), 0);
    EXPECT_FALSE(complete);
    ASSERT_EQ(MarkDataComplete(Document()), 0);
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(Document()));
    ASSERT_TRUE(doc.SeekPath(L"/Tavik"));
    EXPECT_EQ(doc.GetAttrib(L"Complete"), L"1");
    ASSERT_EQ(ReadDataComplete(Document(), complete), 0);
    EXPECT_TRUE(complete);
}

// A backup keeps the document in memory while it reads; the file it writes at the end must be the
// one that saving storage by storage wrote, byte for byte (empty storages among them).
TEST_F(DataFileTest, ADocumentKeptInMemoryIsWrittenAsTheOneSavedStorageByStorage) {
    const SYSTEMTIME time{2027, 3, 0, 3, 9, 5, 7, 0};
    ASSERT_EQ(CreateDataDocument(Document(), L"1.0.0.1", time), 0);
    CXmlDocument inMemory;
    // Uses the same version and time as the file, since Date and Time end up in the bytes compared
    // at the end.
    NewDataDocument(inMemory, L"1.0.0.1", time);
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const auto index = static_cast<StorageIndex>(storage);
        const RecFieldList fields = ShippedFields(index);
        // storage % 4 == 1 gives 0 records for storages 1, 5 and 9, and 3 records for the others.
        // Empty storages are thus written by both paths.
        const RecordList records = SampleRecords(storage, fields, storage % 4 == 1 ? 0 : 3);
        ASSERT_EQ(SaveRecordsToDocument(index, Document(), records, fields), 0) << storage;
        ASSERT_EQ(AddRecordsToDocument(index, inMemory, records, fields), 0) << storage;
    }
    ASSERT_EQ(MarkDataComplete(Document()), 0);
    // The in-memory counterpart of MarkDataComplete above. Without it the Complete attribute would
    // differ and the bytes would not match.
    SetDataComplete(inMemory);
    ASSERT_TRUE(inMemory.Save(scratch.File(L"memory.xml")));
    EXPECT_EQ(scratch.Read(L"memory.xml"), DocumentBytes());
}

// As a failed save leaves the file, a failed addition leaves the document in memory as it was.
TEST_F(DataFileTest, AFailedAdditionLeavesTheDocumentInMemoryAsItWas) {
    CXmlDocument inMemory;
    NewDataDocument(inMemory, L"1.0.0.1", SYSTEMTIME{2027, 3, 0, 3, 9, 5, 7, 0});
    const std::wstring before = inMemory.GetDoc();
    // The second tag contains a quote and cannot be an element name, so the addition fails after
    // the valid Name field. Comparing the whole text then shows that no part of the record was
    // kept.
    const RecFieldList fields = MakeTaggedFields({{L"Name"}, {L"bad\"tag"}});
    EXPECT_EQ(AddRecordsToDocument(kStoragePbMe, inMemory, {MakeRecord({L"Ann", L"x"})}, fields),
              kResultFileUnwritable);
    EXPECT_EQ(inMemory.GetDoc(), before);
}

TEST_F(DataFileTest, FilesThatCannotBeReadOrWrittenGiveTheirCodes) {
    // The "missing" folder is never created. CreateDataDocument reports it as unwritable, while
    // the calls that must read the document first report it as unreadable.
    const std::wstring missingFolder = scratch.File(L"missing\\record.xml");
    SYSTEMTIME time{2027, 3, 0, 3, 9, 5, 7, 0};
    EXPECT_EQ(CreateDataDocument(missingFolder, L"1", time), kResultFileUnwritable);
    EXPECT_EQ(MarkDataComplete(missingFolder), kResultDocumentUnreadable);
    bool complete = false;
    EXPECT_EQ(ReadDataComplete(missingFolder, complete), kResultDocumentUnreadable);
    const RecFieldList fields = MakeTaggedFields({{L"Name"}});
    EXPECT_EQ(SaveRecordsToDocument(kStorageNotepad, missingFolder, {MakeRecord({L"x"})}, fields),
              kResultDocumentUnreadable);
}

TEST_F(DataFileTest, SavingAnEmptyListLeavesTheDocumentUntouched) {
    CreateDocument();
    const std::vector<uint8_t> before = DocumentBytes();
    const RecFieldList fields = MakeTaggedFields({{L"Name"}});
    // An empty list returns 0 without touching the file; the byte comparison shows that not even
    // the Num attribute was rewritten.
    EXPECT_EQ(SaveRecordsToDocument(kStoragePbMe, Document(), {}, fields), 0);
    EXPECT_EQ(DocumentBytes(), before);

    // The list is filled beforehand so that the load of an empty storage must clear it. Appending
    // to it, or leaving it alone, would keep "kept?".
    RecordList loaded = {MakeRecord({L"kept?"})};
    RecFieldList loadFields = fields;
    EXPECT_EQ(LoadRecordsFromDocument(kStoragePbMe, Document(), loaded, loadFields), 0);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(DataFileTest, RecordElementsAreNumberedFromZeroWithAtLeastThreeDigits) {
    CreateDocument();
    // Only Name is saved. Unused has ValidField 0, and the third field has an empty tag, so their
    // values "never saved" and "no tag" are dropped.
    const RecFieldList fields = MakeTaggedFields({{L"Name"}, {L"Unused", 0}, {L""}});
    RecordList records;
    // 1001 records cross from 999 to 1000. Indices are padded to three digits (0 gives 000), and
    // 1000 keeps all four digits instead of being cut.
    for (int i = 0; i < 1001; ++i) {
        records.push_back(MakeRecord({std::to_wstring(i), L"never saved", L"no tag"}));
    }
    ASSERT_EQ(SaveRecordsToDocument(kStoragePbSim2, Document(), records, fields), 0);
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(Document()));
    ASSERT_TRUE(doc.SeekPath(L"/Tavik/PB/SIM2"));
    EXPECT_EQ(doc.GetAttrib(L"Num"), L"1001");
    for (const wchar_t* path : {L"PB_RECORD_000/Name", L"PB_RECORD_998/Name", L"PB_RECORD_999/Name",
                                L"PB_RECORD_1000/Name"}) {
        // Moves back to the storage element before each relative path, so that every path starts
        // from the same place.
        doc.SeekPath(L"/Tavik/PB/SIM2");
        EXPECT_TRUE(doc.SeekPath(path)) << path;
    }
    // The tag of the field marked 0 appears nowhere in the text, neither as an element nor as a
    // value.
    EXPECT_EQ(doc.GetDoc().find(L"Unused"), std::wstring::npos);
}

TEST_F(DataFileTest, LoadTakesEveryRecordElementWhateverTheAnnouncedCount) {
    // Num says 3, but the storage holds six children. Five of them start with NP_RECORD, with
    // gaps, a suffix without digits and none at all; OTHER does not.
    WriteStorage(L"NP", L" Num=\"3\"",
                 L"<NP_RECORD_000><Text>a</Text></NP_RECORD_000>"
                 L"<OTHER><Text>skipped</Text></OTHER>"
                 L"<NP_RECORDxyz><Text>b</Text></NP_RECORDxyz>"
                 L"<NP_RECORD_005><Text>c</Text></NP_RECORD_005>"
                 L"<NP_RECORD><Text>d</Text></NP_RECORD>"
                 L"<NP_RECORD_001><Text>e</Text></NP_RECORD_001>");
    RecFieldList fields = MakeTaggedFields({{L"Text"}});
    RecordList records;
    std::vector<int> steps;
    std::vector<std::pair<int, int>> progress;
    RecordLoadProgress report{[&](int step) { steps.push_back(step); },
                              [&](int total, int done) { progress.emplace_back(total, done); }};
    ASSERT_EQ(LoadRecordsFromDocument(kStorageNotepad, Document(), records, fields, report), 0);
    // All five NP_RECORD children are read in document order, whatever their suffix. OTHER is
    // skipped, and the announced Num does not cap the count.
    EXPECT_EQ(ValuesOf(records, 1),
              (std::vector<std::vector<std::wstring>>{{L"a"}, {L"b"}, {L"c"}, {L"d"}, {L"e"}}));
    EXPECT_EQ(steps, std::vector<int>{kStrReadingRecord});
    // One progress call per child, OTHER included, gives six calls. The last one pairs the
    // announced 3 with 6 done, so the total reported is the attribute, not the number of elements.
    ASSERT_EQ(progress.size(), 6u);
    EXPECT_EQ(progress.back(), std::make_pair(3, 6));
}

TEST_F(DataFileTest, AMissingFieldElementMarksTheFieldAbsentAndALaterLoadKeepsItSo) {
    WriteStorage(L"TDL", L" Num=\"1\"",
                 L"<TDL_RECORD_000><Subject>s</Subject><Due>d</Due></TDL_RECORD_000>");
    RecFieldList fields = MakeTaggedFields({{L"Subject"}, {L"Priority"}, {L"Due"}});
    RecordList records;
    ASSERT_EQ(LoadRecordsFromDocument(kStorageTodo, Document(), records, fields), 0);
    // The field whose element is missing from the only record reads as an empty value and is
    // marked absent (ValidField 0).
    EXPECT_EQ(ValuesOf(records, 3),
              (std::vector<std::vector<std::wstring>>{{L"s", L"", L"d"}}));
    EXPECT_EQ(fields[1].ValidField, 0);

    WriteStorage(L"TDL", L" Num=\"1\"",
                 L"<TDL_RECORD_000><Subject>s</Subject><Priority>p</Priority>"
                 L"<Due>d</Due></TDL_RECORD_000>");
    // The same fields list is passed again. The value p is now read, but ValidField stays 0,
    // because a load never sets a field back to valid.
    ASSERT_EQ(LoadRecordsFromDocument(kStorageTodo, Document(), records, fields), 0);
    EXPECT_EQ(ValuesOf(records, 3),
              (std::vector<std::vector<std::wstring>>{{L"s", L"p", L"d"}}));
    EXPECT_EQ(fields[1].ValidField, 0);
}

// A record whose elements stand in another order than the definitions reads whole, and no
// field is lost for it.
TEST_F(DataFileTest, FieldElementsAreFoundByNameWhereverTheyStand) {
    WriteStorage(L"CLD", L" Num=\"2\"",
                 L"<CLD_RECORD_000><Date>2027/03/03</Date><Subject>s</Subject>"
                 L"<Place>here</Place></CLD_RECORD_000>"
                 L"<CLD_RECORD_001><Place>there</Place><Subject>t</Subject>"
                 L"<Date>2027/03/04</Date></CLD_RECORD_001>");
    // The order of the definitions differs from the order of the elements in both records, so
    // matching has to be by tag name, not by position.
    RecFieldList fields = MakeTaggedFields({{L"Subject"}, {L"Date"}, {L"Place"}});
    RecordList records;
    ASSERT_EQ(LoadRecordsFromDocument(kStorageCalendar, Document(), records, fields), 0);
    EXPECT_EQ(ValuesOf(records, 3),
              (std::vector<std::vector<std::wstring>>{{L"s", L"2027/03/03", L"here"},
                                                      {L"t", L"2027/03/04", L"there"}}));
    // Every field is present in some record, so none of them may be marked absent.
    for (int i = 0; i < fields.GetCount(); ++i) {
        EXPECT_EQ(fields[i].ValidField, 1) << i;
    }
}

// One record without a field's element (a value it never had) does not take the field from the
// others: the column stays, and the next save keeps their values. A field is left out only when
// no record of the storage holds it; a storage without records leaves every field as it was.
TEST_F(DataFileTest, AFieldIsLeftOutOnlyWhenNoRecordOfTheStorageHoldsIt) {
    const std::wstring withPriority =
        L"<TDL_RECORD_001><Subject>t</Subject><Priority>p</Priority></TDL_RECORD_001>";
    const std::wstring withoutPriority = L"<TDL_RECORD_000><Subject>s</Subject></TDL_RECORD_000>";
    const struct {
        const char* name;
        std::wstring records;
        std::vector<std::vector<std::wstring>> values;
        int32_t priorityValid;
    } cases[] = {
        {"the first record lacks it",
         withoutPriority + withPriority,
         {{L"s", L""}, {L"t", L"p"}},
         1},
        {"the last record lacks it",
         withPriority + withoutPriority,
         {{L"t", L"p"}, {L"s", L""}},
         1},
        {"no record holds it", withoutPriority + withoutPriority, {{L"s", L""}, {L"s", L""}}, 0},
        {"no records", L"", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No attributes, so there is no Num. The load has to work from the record elements alone.
        WriteStorage(L"TDL", L"", c.records);
        // The fields are rebuilt for every case, so that a case which marks Priority absent cannot
        // carry that over into the next one.
        RecFieldList fields = MakeTaggedFields({{L"Subject"}, {L"Priority"}});
        RecordList records;
        ASSERT_EQ(LoadRecordsFromDocument(kStorageTodo, Document(), records, fields), 0);
        EXPECT_EQ(ValuesOf(records, 2), c.values);
        EXPECT_EQ(fields[0].ValidField, 1);
        EXPECT_EQ(fields[1].ValidField, c.priorityValid);
    }
}

// A failed load must not cost the user the records already in the program.
TEST_F(DataFileTest, AnUnreadableDocumentLeavesTheListAndFieldsAsTheyWere) {
    // None of these yields a Notepad storage. Truncated text, non-XML bytes and an empty file do
    // not parse; the last one parses but has only PB/ME.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated", "<Tavik><NP Num=\"1\"><NP_RECORD_000><Text>a</Te"},
        {"not XML", "\x01\x02 binary garbage \xff\xfe"},
        {"empty", ""},
        {"storage missing", "<Tavik><PB><ME/></PB></Tavik>"},
    };
    for (const auto& [name, text] : cases) {
        scratch.Write(L"record.xml", BytesOf(text));
        RecFieldList fields = MakeTaggedFields({{L"Text"}, {L"Other"}});
        // The list and fields stand for what the user already has. A failing load has to return
        // before it clears the list or marks any field absent.
        RecordList records = {MakeRecord({L"mine", L"too"})};
        EXPECT_EQ(LoadRecordsFromDocument(kStorageNotepad, Document(), records, fields),
                  kResultDocumentUnreadable)
            << name;
        EXPECT_EQ(ValuesOf(records, 2),
                  (std::vector<std::vector<std::wstring>>{{L"mine", L"too"}}))
            << name;
        EXPECT_EQ(fields[1].ValidField, 1) << name;
        // Saving into a document that cannot be read fails the same way, so an unparsable file is
        // not replaced by one holding a single storage.
        EXPECT_EQ(SaveRecordsToDocument(kStorageNotepad, Document(), records, fields),
                  kResultDocumentUnreadable)
            << name;
    }
    RecordList records;
    RecFieldList fields;
    // A file that does not exist at all gets the same code as one that exists but cannot be
    // parsed.
    EXPECT_EQ(LoadRecordsFromDocument(kStorageNotepad, scratch.File(L"none.xml"), records, fields),
              kResultDocumentUnreadable);
}

TEST(DataFilePaths, TheTemporaryDocumentLivesInTheTemporaryFolderAndIsRemoved) {
    // Every program keeps the document under the same name: this test's is its own.
    const ScratchTempFolder temp;
    const std::wstring path = GetTempRecordFilePath();
    // The expected path appends the name without a separator, so GetTempDir's result is taken to
    // end in one.
    EXPECT_EQ(path, GetTempDir() + L"TavikRecord.xml");
    // Creates the file so that DeleteTempRecordFile has something to remove.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    DeleteTempRecordFile();
    EXPECT_FALSE(PathExists(path));
    // Called again with the file already gone. Nothing is returned to check, so this shows only
    // that a second call does not crash or throw.
    DeleteTempRecordFile();
}

// ---- The coded data file, through the file coder server ----

class CodedDataFileTest : public DataFileTest {
protected:
    FileCoderCall Encoder() {
        // Captures this, so the returned call uses the fixture's coder client and must not outlive
        // the fixture.
        return [this](const std::wstring& in, const std::wstring& out, FileFailure* failure) {
            return coder.Encode(in, out, failure);
        };
    }
    FileCoderCall Decoder() {
        return [this](const std::wstring& in, const std::wstring& out, FileFailure* failure) {
            // Decoding is capped at kMaxDecodedBytes.
            return coder.Decode(in, out, kMaxDecodedBytes, failure);
        };
    }
    // EncodeDataFile gets the decoder too, so it can read its output back. The tests below fail
    // encodings whose output does not decode back to the document.
    FileCoder Coder() { return {Encoder(), Decoder()}; }
    std::wstring DataFile() const { return scratch.File(L"backup.qzd"); }

    // Records any message box the engine would show. The round-trip test requires it to stay
    // empty.
    CMessageBoxRecorder messages;
    CZentabrelClient coder;
};

TEST_F(CodedDataFileTest, AllTwelveStoragesComeBackEqual) {
    std::array<RecordList, kStorageCount> saved;
    CreateDocument();
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const auto index = static_cast<StorageIndex>(storage);
        const RecFieldList fields = ShippedFields(index);
        // Shipped field lists hold more than one field; one field or none means the shipped phone
        // database could not be loaded, and every comparison after it would be empty.
        ASSERT_GT(fields.GetCount(), 1) << "shipped phone database not loaded";
        // 2 + storage % 3 gives 2, 3 or 4 records, so neighbouring storages differ in count.
        saved[storage] = SampleRecords(storage, fields, 2 + storage % 3);
        ASSERT_EQ(SaveRecordsToDocument(index, Document(), saved[storage], fields), 0) << storage;
    }
    ASSERT_EQ(MarkDataComplete(Document()), 0);
    ASSERT_EQ(EncodeDataFile(Coder(), Document(), DataFile()), 0);
    // The plain document is removed so that only the decode can bring it back; a leftover file
    // could not pass for the decoded one.
    DeleteFileW(Document().c_str());

    ASSERT_EQ(DecodeDataFile(Decoder(), DataFile(), Document()), 0);
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const auto index = static_cast<StorageIndex>(storage);
        RecFieldList fields = ShippedFields(index);
        RecordList loaded;
        ASSERT_EQ(LoadRecordsFromDocument(index, Document(), loaded, fields), 0) << storage;
        EXPECT_EQ(ValuesOf(loaded, fields.GetCount()),
                  ValuesOf(saved[storage], fields.GetCount()))
            << storage;
        for (int i = 0; i < fields.GetCount(); ++i) {
            // Every field that the shipped list marks valid was filled, so a load must leave every
            // flag exactly as shipped.
            EXPECT_EQ(fields[i].ValidField, ShippedFields(index)[i].ValidField) << storage;
        }
    }
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(CodedDataFileTest, AFailedEncodingLeavesTheEarlierDataFileWhole) {
    scratch.Write(L"backup.qzd", BytesOf("earlier backup"));
    // A file of the user's named like the temporary file once was is no temporary file.
    scratch.Write(L"backup.qzd.part", BytesOf("mine"));
    const std::vector<std::wstring> before = scratch.Names();
    // A missing document fails before anything is written. The earlier data file, the user's .part
    // file and the list of names all stay the same.
    EXPECT_NE(EncodeDataFile(Coder(), scratch.File(L"no document.xml"), DataFile()), 0);
    EXPECT_EQ(scratch.Read(L"backup.qzd"), BytesOf("earlier backup"));
    EXPECT_EQ(scratch.Read(L"backup.qzd.part"), BytesOf("mine"));
    EXPECT_EQ(scratch.Names(), before);

    // Stands in for a coder that creates its output file empty and then fails, returning a code of
    // its own.
    const FileCoderCall halfWriting = [](const std::wstring&, const std::wstring& out,
                                         FileFailure*) {
        HANDLE file = CreateFileW(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        CloseHandle(file);
        return 4098;
    };
    // The coder's code is passed through unchanged. The half-written output file is gone, as the
    // unchanged names show, and the earlier data file stands.
    EXPECT_EQ(EncodeDataFile({halfWriting, Decoder()}, Document(), DataFile()), 4098);
    EXPECT_EQ(scratch.Read(L"backup.qzd"), BytesOf("earlier backup"));
    EXPECT_EQ(scratch.Read(L"backup.qzd.part"), BytesOf("mine"));
    EXPECT_EQ(scratch.Names(), before);
}

TEST_F(CodedDataFileTest, ADamagedDataFileGivesTheCoderCodeAndLoadsNothing) {
    CreateDocument();
    const RecFieldList fields = ShippedFields(kStoragePbMe);
    ASSERT_EQ(SaveRecordsToDocument(kStoragePbMe, Document(), SampleRecords(0, fields, 20), fields),
              0);
    ASSERT_EQ(EncodeDataFile(Coder(), Document(), DataFile()), 0);
    const std::vector<uint8_t> coded = scratch.Read(L"backup.qzd");
    // More than 16 bytes ensures that the half slice and the 8-byte slice are both shorter than
    // the whole and different from each other.
    ASSERT_GT(coded.size(), 16u);

    const std::vector<std::pair<const char*, std::vector<uint8_t>>> damaged = {
        {"truncated", std::vector<uint8_t>(coded.begin(), coded.begin() + coded.size() / 2)},
        {"header only", std::vector<uint8_t>(coded.begin(), coded.begin() + 8)},
        {"empty", {}},
        {"plain text", BytesOf("<Tavik></Tavik>")},
    };
    for (const auto& [name, bytes] : damaged) {
        scratch.Write(L"backup.qzd", bytes);
        // A document from an earlier run must not pass for this file's contents.
        CreateDocument();
        const int decoded = DecodeDataFile(Decoder(), DataFile(), Document());
        EXPECT_NE(decoded, 0) << name;
        RecFieldList loadFields = fields;
        RecordList records = {MakeRecord({L"mine"})};
        // The load is only tried when the decode failed, and then it must report the document
        // unreadable.
        if (decoded != 0) {
            EXPECT_EQ(LoadRecordsFromDocument(kStoragePbMe, Document(), records, loadFields),
                      kResultDocumentUnreadable)
                << name;
        }
        // Whether or not the load ran, the user's record must still be there.
        EXPECT_EQ(ValuesOf(records, 1), (std::vector<std::vector<std::wstring>>{{L"mine"}}))
            << name;
    }
}

// Every 16-bit unit a record can hold (a phone sends any unit, quoted-printable "=00" among them,
// and a CSV file may hold them too) comes back from a coded data file exactly, in every storage
// it was saved in: once such a value in one storage made the next storage's save fail, and in the
// last storage written it gave a data file that never opened again.
TEST_F(CodedDataFileTest, EveryUnitARecordCanHoldComesBackFromTheDataFile) {
    std::vector<std::wstring> values = {
        std::wstring(L"Gate code\0 1234", 16),
        L"\xFFFE\xFFFF",
        L"\xD800 alone, \xDC00 alone, \xDC00\xD800 turned round",
        L"&#x0; &amp;#x0; &#xD800; looks like an escape",
        L"tab\tline\nreturn\r",
    };
    // Adds one value for each unit from 0 to 0x1F, 0 included, each after the same prefix.
    for (wchar_t unit = 0; unit < 0x20; ++unit) {
        values.push_back(std::wstring(L"control ") + unit);
    }
    const StorageIndex storages[] = {kStoragePbMe, kStoragePbSim1, kStorageNotepad};
    CreateDocument();
    // Indexed by the storage's enum value, so only the three storages chosen are filled.
    std::array<RecordList, kStorageCount> saved;
    for (StorageIndex storage : storages) {
        const RecFieldList fields = ShippedFields(storage);
        for (const std::wstring& value : values) {
            // emplace_back returns the new record, which is then filled in place.
            RecValue& record = saved[storage].emplace_back();
            for (int i = 0; i < fields.GetCount(); ++i) {
                // Every field of the shipped list gets the same value, whether or not it is marked
                // valid.
                record.SetValue(fields[i].FieldID, value);
            }
        }
        // Storages are saved one after another into the same document, so each save has to read
        // back a document that already holds these units.
        ASSERT_EQ(SaveRecordsToDocument(storage, Document(), saved[storage], fields), 0) << storage;
    }
    ASSERT_EQ(MarkDataComplete(Document()), 0);
    ASSERT_EQ(EncodeDataFile(Coder(), Document(), DataFile()), 0);

    ASSERT_EQ(DecodeDataFile(Decoder(), DataFile(), Document()), 0);
    for (StorageIndex storage : storages) {
        RecFieldList fields = ShippedFields(storage);
        RecordList loaded;
        ASSERT_EQ(LoadRecordsFromDocument(storage, Document(), loaded, fields), 0) << storage;
        EXPECT_EQ(ValuesOf(loaded, fields.GetCount()), ValuesOf(saved[storage], fields.GetCount()))
            << storage;
    }
}

// A data file takes the place of an older one only once it decodes to exactly the document it was
// coded from, and that parses as a record document: a file that would not open again leaves the
// older one as it was, and nothing beside it.
TEST_F(CodedDataFileTest, ADataFileThatWouldNotOpenAgainLeavesTheOlderOneWhole) {
    // Succeeds while writing the same 8 bytes whatever it was given. The decode does not fail, but
    // the output differs from the document that was coded.
    const FileCoderCall decodingOtherBytes = [](const std::wstring&, const std::wstring& out,
                                                FileFailure*) {
        const win32::UniqueHandle file = win32::OwnFileHandle(
            CreateFileW(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        // 8 is the length of "<Tavik/>". A handle that did not open or a failed write returns
        // 4099.
        return file && WriteFile(file.get(), "<Tavik/>", 8, &written, nullptr) ? 0 : 4099;
    };
    const struct {
        const char* name;
        std::string document;
        FileCoderCall decode;
    } cases[] = {
        {"a 0 byte in a value",
         "<Tavik><NP Num=\"1\"><NP_RECORD_000><Text>a\0b</Text></NP_RECORD_000></NP></Tavik>"s,
         nullptr},
        {"a document that does not parse", "<Tavik><NP>", nullptr},
        {"no record document", "<Other/>", nullptr},
        {"a coder that decodes other bytes", "<Tavik><NP/></Tavik>", decodingOtherBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scratch.Write(L"backup.qzd", BytesOf("earlier backup"));
        scratch.Write(L"record.xml", BytesOf(c.document));
        const std::vector<std::wstring> before = scratch.Names();
        // A null decode means the real decoder. Only the last case replaces it.
        const FileCoder coder{Encoder(), c.decode ? c.decode : Decoder()};
        FileFailure failure;
        EXPECT_EQ(EncodeDataFile(coder, Document(), DataFile(), &failure),
                  kResultDataFileNotReadBack);
        // These are faults of the content, not of the machine, so no failure is described.
        EXPECT_FALSE(failure.IsSet());
        EXPECT_EQ(scratch.Read(L"backup.qzd"), BytesOf("earlier backup"));
        // No file is left beside the data file, and the earlier one stays as it was.
        EXPECT_EQ(scratch.Names(), before);
    }
}

// A file that cannot be read or written for a reason of the machine is described, naming the file
// the user knows (the data file, never the file the coder writes beside it) and the system's
// reason; a file whose contents are wrong is not.
TEST_F(CodedDataFileTest, AFailureOfTheMachineNamesTheFileAndTheReason) {
    CreateDocument();
    ASSERT_EQ(EncodeDataFile(Coder(), Document(), DataFile()), 0);
    const std::wstring missingFolder = scratch.File(L"missing\\");
    // The text for ENOENT is expected for paths the program opens itself. The data file the coder
    // reads gets the Windows system error text.
    const std::wstring noSuchFile = GetRuntimeErrorLine(ENOENT);
    using Access = FileFailure::Access;
    const struct {
        const char* name;
        std::function<int(FileFailure*)> run;
        int result;
        std::optional<FileFailure> failure;
    } cases[] = {
        {"decoding into a folder that is not there",
         [&](FileFailure* f) {
             // The failure names the decoded document's path, not any file the coder writes beside
             // it, and the coder's code 4099 is passed on.
             return DecodeDataFile(Decoder(), DataFile(), missingFolder + L"record.xml", f);
         },
         4099, FileFailure{Access::kWrite, missingFolder + L"record.xml", noSuchFile}},
        {"decoding a data file that is not there",
         [&](FileFailure* f) {
             return DecodeDataFile(Decoder(), scratch.File(L"none.qzd"), Document(), f);
         },
         4096,
         FileFailure{Access::kRead, scratch.File(L"none.qzd"),
                     GetSystemErrorLine(ERROR_FILE_NOT_FOUND)}},
        {"decoding a data file another program holds",
         [&](FileFailure* f) {
             // A share mode of 0 holds the file exclusively. The handle lives until the lambda
             // returns, so the decode runs while the file is held and meets a sharing violation.
             const win32::UniqueHandle held = win32::OwnFileHandle(CreateFileW(
                 DataFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
             return DecodeDataFile(Decoder(), DataFile(), Document(), f);
         },
         4099, FileFailure{Access::kRead, DataFile(), GetSystemErrorLine(ERROR_SHARING_VIOLATION)}},
        {"encoding into a folder that is not there",
         [&](FileFailure* f) {
             return EncodeDataFile(Coder(), Document(), missingFolder + L"backup.qzd", f);
         },
         kResultFileUnwritable,
         FileFailure{Access::kWrite, missingFolder + L"backup.qzd", noSuchFile}},
        {"creating a document in a folder that is not there",
         [&](FileFailure* f) { return CreateDataDocument(missingFolder + L"record.xml", f); },
         kResultFileUnwritable,
         FileFailure{Access::kWrite, missingFolder + L"record.xml", noSuchFile}},
        {"loading a document that is not there",
         [&](FileFailure* f) {
             RecordList records;
             RecFieldList fields;
             // {} gives no progress callbacks, so that the failure pointer can be passed.
             return LoadRecordsFromDocument(kStoragePbMe, scratch.File(L"none.xml"), records,
                                            fields, {}, f);
         },
         kResultDocumentUnreadable,
         FileFailure{Access::kRead, scratch.File(L"none.xml"), noSuchFile}},
        {"decoding a data file that is damaged",
         [&](FileFailure* f) {
             scratch.Write(L"damaged.qzd", BytesOf("plain text"));
             return DecodeDataFile(Decoder(), scratch.File(L"damaged.qzd"), Document(), f);
         },
         4097, std::nullopt},
        {"loading a document that does not parse",
         [&](FileFailure* f) {
             scratch.Write(L"cut.xml", BytesOf("<Tavik><PB>"));
             RecordList records;
             RecFieldList fields;
             return LoadRecordsFromDocument(kStoragePbMe, scratch.File(L"cut.xml"), records, fields,
                                            {}, f);
         },
         kResultDocumentUnreadable, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileFailure failure;
        EXPECT_EQ(c.run(&failure), c.result);
        // A failure must be described exactly in the cases that expect one, and left unset
        // otherwise.
        EXPECT_EQ(failure.IsSet(), c.failure.has_value());
        if (c.failure) {
            EXPECT_EQ(failure.access, c.failure->access);
            EXPECT_EQ(failure.path, c.failure->path);
            EXPECT_EQ(failure.reason, c.failure->reason);
            // Keeps the check from passing when both the expected and the actual reason come out
            // empty.
            EXPECT_FALSE(failure.reason.empty());
        }
    }
}

} // namespace
