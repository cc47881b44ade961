// The phone database gives each storage its fields; the contents file fills the storages, and
// a broken one is refused whole with a message that says where.
#include "SimContents.h"
#include "SimDatabase.h"
#include "SimTestPhone.h"
#include "WholeFile.h"

#include <windows.h>

#include "SimCaseName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Loads the phone database into a fresh phone. This is EXPECT rather than ASSERT, so a failed load
// marks the test failed but still returns the phone as it was loaded.
CSimPhone DatabasePhone() {
    CSimPhone phone;
    std::wstring error;
    EXPECT_EQ(LoadSimDatabase(PHONESIM_DATABASE, phone, error), 0)
        << std::string(error.begin(), error.end());
    return phone;
}

// A contents file written for one test and removed after it.
class CContentsFile {
public:
    // GetTempFileNameW creates a uniquely named empty file, which ReplaceWholeFile then fills with
    // the given UTF-8 bytes. An empty string leaves an empty file, as the save test uses.
    explicit CContentsFile(const std::string& utf8) {
        wchar_t folder[MAX_PATH + 1] = {};
        wchar_t name[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, folder);
        GetTempFileNameW(folder, L"sim", 0, name);
        path_ = name;
        std::wstring error;
        // A failed write is reported against the test that creates the file.
        EXPECT_TRUE(ReplaceWholeFile(
            path_, std::span(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()), error));
    }
    // The file is removed however the test ends, as long as the object was built.
    ~CContentsFile() { DeleteFileW(path_.c_str()); }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

TEST(SimDatabase, EveryStorageGetsTheValidFieldsOfItsDefinition) {
    CSimPhone phone = DatabasePhone();
    // One expected field count per storage, in storage-index order.
    const size_t kFieldCounts[kStorageCount] = {19, 3, 3, 11, 11, 11, 5, 5, 5, 11, 6, 2};
    for (int storage = 0; storage < kStorageCount; ++storage) {
        SCOPED_TRACE(storage);
        const std::vector<SimField_s>& fields = phone.Storage(storage).Fields();
        ASSERT_EQ(fields.size(), kFieldCounts[storage]);
        for (size_t i = 0; i < fields.size(); ++i) {
            // The ids run from 0 upward with no gap, so field i has id i.
            EXPECT_EQ(fields[i].id, static_cast<int32_t>(i));
        }
    }
    // FindField is dereferenced directly, so these ids must exist in those storages.
    EXPECT_TRUE(phone.Storage(kStoragePbMe).FindField(1)->quotedPrintable) << "a name";
    EXPECT_FALSE(phone.Storage(kStoragePbMe).FindField(2)->quotedPrintable) << "a number";
    EXPECT_TRUE(phone.Storage(kStorageSmsSim2).FindField(4)->quotedPrintable) << "SMS text";
}

TEST(SimDatabase, MissingDatabaseIsAnError) {
    CSimPhone phone;
    std::wstring error;
    EXPECT_NE(LoadSimDatabase(L"Z:\\no\\such\\TavikDB.xml", phone, error), 0);
    EXPECT_FALSE(error.empty());
}

TEST(SimContents, SamplePhoneHasSomethingInEveryStorageAndBox) {
    CSimPhone phone = DatabasePhone();
    std::wstring error;
    ASSERT_TRUE(LoadSimContents(PHONESIM_SAMPLE, phone, error))
        << std::string(error.begin(), error.end());
    for (int storage = 0; storage < kStorageCount; ++storage) {
        // Every storage holds at least one record in the sample, not only the ones checked below.
        EXPECT_GT(phone.Storage(storage).Used(), 0) << storage;
    }
    EXPECT_GE(phone.Storage(kStoragePbMe).Used(), 30);
    // Find takes a record index, and at takes a field id: here field 1 of record 1.
    EXPECT_EQ(phone.Storage(kStoragePbMe).Find(1)->at(1), L"Zo\u00eb Brandt");
    EXPECT_EQ(phone.Storage(kStoragePbMe).LowestFree(), 8) << "the sample leaves a gap";
    std::vector<std::wstring> statuses;
    // Field 5 is collected from every record of the three SMS storages. Each of the values 1, 3, 5
    // and 7 must appear in at least one of them.
    for (int storage : {kStorageSmsMe, kStorageSmsSim1, kStorageSmsSim2}) {
        for (const auto& [index, record] : phone.Storage(storage).Records()) {
            statuses.push_back(record.at(5));
        }
    }
    for (const wchar_t* status : {L"1", L"3", L"5", L"7"}) {
        EXPECT_NE(std::find(statuses.begin(), statuses.end(), status), statuses.end()) << status;
    }
    EXPECT_TRUE(phone.IsSimPresent(1));
    EXPECT_TRUE(phone.IsSimPresent(2));
    EXPECT_EQ(phone.Firmware(), "TVK-PS 2.31.07 (simulated)");
}

TEST(SimContents, SampleNamesCrossTheLineQuotedPrintable) {
    CSimPhone phone = DatabasePhone();
    std::wstring error;
    ASSERT_TRUE(LoadSimContents(PHONESIM_SAMPLE, phone, error));
    CSimSession session(phone);
    // The name goes out as quoted-printable UTF-8 with its space as "=20". Field 2 is not marked
    // quoted-printable and goes out as plain text.
    std::string reply = session.Send("AT+WCUSTC=\"PB\",2,0,1,1");
    EXPECT_NE(reply.find(",1,\"Zo=C3=AB=20Brandt\",2,\"+4915112345601\","), std::string::npos)
        << reply;
}

// One broken contents document, the name printed for the case, and the message expected after the
// file path.
struct BrokenContents {
    const char* name;
    std::string document;
    std::wstring message;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const BrokenContents& c, std::ostream* os) {
    *os << c.name;
}

std::string InPhone(const std::string& storages) {
    return "<PhoneSim>" + storages + "</PhoneSim>";
}

// Each document breaks one rule. Messages begin with the storage name and then the record's number
// when one is known. A record without Index is named by its position, and call log records without
// Index take their positions, which is why a second record in a capacity-1 log is outside the
// capacity.
const BrokenContents kBrokenContents[] = {
    {"unknown storage", InPhone("<Storage Name=\"PB/SIM3\" Capacity=\"1\"/>"),
     L"PB/SIM3: no storage of that name"},
    {"storage twice",
     InPhone("<Storage Name=\"NP\" Capacity=\"1\"/><Storage Name=\"NP\" Capacity=\"1\"/>"),
     L"NP: storage listed twice"},
    {"capacity missing", InPhone("<Storage Name=\"NP\"/>"),
     L"NP: Capacity must be a number from 0 to 100000"},
    {"capacity too big", InPhone("<Storage Name=\"NP\" Capacity=\"100001\"/>"),
     L"NP: Capacity must be a number from 0 to 100000"},
    {"index beyond capacity",
     InPhone("<Storage Name=\"NP\" Capacity=\"2\"><Record Index=\"3\"/></Storage>"),
     L"NP: record index 3 is outside the capacity"},
    {"index twice",
     InPhone("<Storage Name=\"NP\" Capacity=\"2\"><Record Index=\"1\"/><Record "
             "Index=\"1\"/></Storage>"),
     L"NP: record index 1 is used twice"},
    {"index missing", InPhone("<Storage Name=\"NP\" Capacity=\"2\"><Record/></Storage>"),
     L"NP: record 1: Index must be a number"},
    {"call log index not its position",
     InPhone("<Storage Name=\"CH/DIALED\" Capacity=\"2\"><Record Index=\"2\"/></Storage>"),
     L"CH/DIALED: record index 2 is not its position"},
    {"call log fuller than its capacity",
     InPhone("<Storage Name=\"CH/DIALED\" Capacity=\"1\"><Record/><Record/></Storage>"),
     L"CH/DIALED: record index 2 is outside the capacity"},
    {"unknown field",
     InPhone("<Storage Name=\"NP\" Capacity=\"2\"><Record Index=\"1\"><Field "
             "Id=\"7\">x</Field></Record></Storage>"),
     L"NP: record 1: field 7 is not a field of the storage"},
    {"index as field",
     InPhone("<Storage Name=\"NP\" Capacity=\"2\"><Record Index=\"1\"><Field "
             "Id=\"0\">1</Field></Record></Storage>"),
     L"NP: record 1: field 0 is not a field of the storage"},
    {"field twice",
     InPhone("<Storage Name=\"NP\" Capacity=\"2\"><Record Index=\"1\"><Field "
             "Id=\"1\">a</Field><Field Id=\"1\">b</Field></Record></Storage>"),
     L"NP: record 1: field 1 given twice"},
    {"comma in a plain field",
     InPhone("<Storage Name=\"PB/ME\" Capacity=\"2\"><Record Index=\"1\"><Field "
             "Id=\"2\">1,2</Field></Record></Storage>"),
     L"PB/ME: record 1: field 2 cannot carry that text (a quote, comma, line end or a "
     L"character above U+00FF)"},
    {"field narrowed to an unknown one",
     InPhone("<Storage Name=\"NP\" Capacity=\"2\" Fields=\"0,3\"/>"),
     L"NP: Fields names a field the phone database does not give the storage"},
    {"stray element", InPhone("<Sim/>"), L"unexpected element <Sim>"},
    {"bad sim flag", "<PhoneSim Sim1=\"yes\"/>", L"Sim1 must be 0 or 1"},
    {"sent SMS through no SIM", InPhone("<Sent Sim=\"3\" Number=\"1\" Coding=\"0\">x</Sent>"),
     L"sent SMS 1: Sim must be 1 or 2"},
    {"no root", "<Phone/>", L"no <PhoneSim> root element"},
};

class SimContentsBroken : public testing::TestWithParam<BrokenContents> {};

TEST_P(SimContentsBroken, IsRefusedWholeWithItsPlace) {
    const BrokenContents& c = GetParam();
    CContentsFile file(c.document);
    CSimPhone phone = DatabasePhone();
    // Capacity 9 is set before the load. If it is still 9 afterwards, the failed load changed
    // nothing, including in cases that name NP.
    phone.Storage(kStorageNotepad).SetCapacity(9);
    std::wstring error;
    EXPECT_FALSE(LoadSimContents(file.Path(), phone, error));
    // The message is the file path, a colon and a space, then the case's message.
    EXPECT_EQ(error, file.Path() + L": " + c.message);
    EXPECT_EQ(phone.Storage(kStorageNotepad).Capacity(), 9) << "the phone is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Sim, SimContentsBroken, testing::ValuesIn(kBrokenContents),
                         SimCaseName<BrokenContents>);

TEST(SimContents, FieldsNarrowWhatThePhoneReports) {
    CContentsFile file("<PhoneSim Sim2=\"0\"><Storage Name=\"PB/ME\" Capacity=\"5\" "
                       "Fields=\"0,1,2\"/></PhoneSim>");
    CSimPhone phone = DatabasePhone();
    std::wstring error;
    ASSERT_TRUE(LoadSimContents(file.Path(), phone, error));
    CSimSession session(phone);
    // The reply's field list ends 0,1,2, which is the set narrowed by Fields rather than all the
    // database gives PB/ME.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",1,3,1,0"), RecordReply("\"PB\",1,3,0,3,0,1,2"));
    EXPECT_FALSE(phone.IsSimPresent(2));
}

// What a test of the program reads back of the phone: every storage, field for field, a call log
// in its order, the SIM slots and texts that need escaping in XML.
TEST(SimContents, WrittenContentsReadBackEqual) {
    CSimPhone phone = DatabasePhone();
    std::wstring error;
    ASSERT_TRUE(LoadSimContents(PHONESIM_SAMPLE, phone, error));
    // The text uses every character that needs escaping in XML, to check the save escapes it and
    // the load restores it.
    phone.Storage(kStorageNotepad).Put(9, {{1, L"<b>&\"quoted\" 'text'</b>"}});
    phone.SetSimPresent(2, false);
    phone.RecordSentSms({1, L"+4930123456", 0, L"<see> you & \"me\""});
    // A text outside Latin-1 in a sent SMS.
    phone.RecordSentSms({2, L"+8613812345610", 2, L"\u4F60\u597D"});
    // An empty file that SaveSimContents then fills.
    CContentsFile file("");
    ASSERT_TRUE(SaveSimContents(phone, file.Path(), error))
        << std::string(error.begin(), error.end());

    // A fresh phone from the database, so everything compared below must come from the saved file.
    CSimPhone read = DatabasePhone();
    ASSERT_TRUE(LoadSimContents(file.Path(), read, error))
        << std::string(error.begin(), error.end());
    for (int storage = 0; storage < kStorageCount; ++storage) {
        SCOPED_TRACE(storage);
        // Whole record maps are compared, so indexes, field ids and texts must all match.
        EXPECT_EQ(read.Storage(storage).Records(), phone.Storage(storage).Records());
        EXPECT_EQ(read.Storage(storage).Capacity(), phone.Storage(storage).Capacity());
    }
    EXPECT_FALSE(read.IsSimPresent(2));
    EXPECT_EQ(read.Firmware(), phone.Firmware());
    ASSERT_EQ(read.SentSms().size(), 2u);
    // Sent SMS are compared in position, so the save and the load must keep their order.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read.SentSms()[i].slot, phone.SentSms()[i].slot);
        EXPECT_EQ(read.SentSms()[i].number, phone.SentSms()[i].number);
        EXPECT_EQ(read.SentSms()[i].coding, phone.SentSms()[i].coding);
        EXPECT_EQ(read.SentSms()[i].text, phone.SentSms()[i].text);
    }
}

TEST(SimContents, EveryChangeOfAStorageChangesTheRevision) {
    CSimPhone phone = DatabasePhone();
    uint64_t before = phone.ContentsRevision();
    // The changes run in this order on one storage: the Erase follows the Put of record 1, and
    // RemoveAtPosition follows PushNewest, so each call has something to change.
    const std::function<void(CSimStorage&)> kChanges[] = {
        [](CSimStorage& storage) { storage.SetCapacity(3); },
        [](CSimStorage& storage) { storage.Put(1, {{1, L"a"}}); },
        [](CSimStorage& storage) { storage.Erase(1); },
        [](CSimStorage& storage) { storage.EraseAll(); },
        [](CSimStorage& storage) { storage.PushNewest({{2, L"+491"}}); },
        [](CSimStorage& storage) { storage.RemoveAtPosition(1); },
        [](CSimStorage& storage) { storage.SetFields({}); },
    };
    for (const auto& change : kChanges) {
        change(phone.Storage(kStorageChDialed));
        EXPECT_NE(phone.ContentsRevision(), before);
        // Each change is compared with the revision just before it, not with the first one.
        before = phone.ContentsRevision();
    }
    phone.SetSimPresent(1, false);
    EXPECT_NE(phone.ContentsRevision(), before);
    before = phone.ContentsRevision();
    phone.RecordSentSms({2, L"+491", 0, L"sent"});
    EXPECT_NE(phone.ContentsRevision(), before);
}

TEST(SimContents, NotXmlIsRefused) {
    CContentsFile file("<PhoneSim><Storage");
    CSimPhone phone = DatabasePhone();
    std::wstring error;
    EXPECT_FALSE(LoadSimContents(file.Path(), phone, error));
    // rfind with position 0 checks only for a prefix: the message must start with the path and ":
    // ", whatever the parser says after that.
    EXPECT_EQ(error.rfind(file.Path() + L": ", 0), 0u);
}

} // namespace
