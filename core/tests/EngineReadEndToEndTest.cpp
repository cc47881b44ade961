// End to end as the program runs: the application object reads the whole phone through the real
// Quorvi over a serial line (a pseudo-terminal pair of the test session) from the console phone
// simulator, saves it to a data file coded by the file coder server, and loads it back.
#include "QuorviEngineEndToEnd.h"
#include "StorageReadingCases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using EngineReadEndToEnd = QuorviEngineEndToEnd;

TEST_F(EngineReadEndToEnd, TheWholePhoneReadSavedAndLoadedEqualsThePhone) {
    CSimProcess sim(ServeArguments(lease_));
    ASSERT_TRUE(sim.IsStarted()) << sim.Problem();
    ASSERT_TRUE(WaitUntilServing()) << sim.Problem();

    const std::wstring document = scratch_.File(L"record.xml");
    const std::wstring dataFile = scratch_.File(L"phone.qzd");
    ASSERT_EQ(app_.CreateDataDocument(document), 0);
    for (const StorageCase& c : kEveryStorage) {
        SCOPED_TRACE(c.name);
        RecordList& records = app_.GetRecordList(c.storage);
        RecFieldList& fields = app_.GetFieldList(c.storage);
        ASSERT_EQ((app_.*c.read)(c.sub, records, fields), 0);
        ASSERT_FALSE(records.empty());
        ASSERT_EQ((app_.*c.save)(c.sub, document, records, fields), 0);
    }
    ASSERT_EQ(app_.MarkDataComplete(document), 0);
    ASSERT_EQ(app_.EncodeDataFile(document, dataFile), 0);
    ASSERT_TRUE(DeleteFileW(document.c_str()));

    ASSERT_EQ(app_.DecodeDataFile(dataFile, document), 0);
    const CSimPhone phone = BuildSamplePhone();
    for (const StorageCase& c : kEveryStorage) {
        SCOPED_TRACE(c.name);
        RecFieldList fields = app_.GetFieldList(c.storage);
        RecordList loaded;
        ASSERT_EQ((app_.*c.load)(c.sub, document, loaded, fields), 0);
        EXPECT_EQ(ValuesOf(loaded, fields.GetCount()),
                  ExpectedRecords(phone.Storage(c.storage), fields.GetCount()));
    }
    EXPECT_TRUE(messages_.Texts().empty());
}

} // namespace
