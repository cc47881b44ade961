// Runs over every storage, as the pages run them (each step only while the result is 0), on a
// phone that refuses to select the storages of SIM2, which is not in: by a status, or by a plain
// ERROR. The refused storage is missing: the user is told, and the run goes on to the next
// storage.
#include "EngineHarness.h"
#include "ScratchFolder.h"
#include "StorageReadingCases.h"
#include "TextIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool IsOnSim2(StorageIndex storage) {
    return storage == kStoragePbSim2 || storage == kStorageSmsSim2;
}

// What a read of the storage must give: the phone's records, none for SIM2.
std::vector<Values> ExpectedOf(const CSimPhone& phone, StorageIndex storage, int fieldCount) {
    if (IsOnSim2(storage)) {
        return {};
    }
    return ExpectedRecords(phone.Storage(storage), fieldCount);
}

class RefusedSimRunTest : public EngineFixture, public testing::WithParamInterface<Refusal> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        phone_.Phone().SetSimPresent(2, false);
        if (GetParam() == Refusal::kStatus) {
            phone_.Phone().SetRefusesAbsentSimSelection(true);
        } else {
            for (const char* selectSim2 : {"AT+WCUSTC=\"PB\",0,1,1,2", "AT+WCUSTC=\"SMS\",0,1,1,2"}) {
                SimFaultRule_s error;
                error.fault = SimFault::kError;
                error.prefix = selectSim2;
                phone_.Device().Responder().Faults().AddRule(error);
            }
        }
        // What the lists held before must not survive as the SIM's contents.
        List(kStoragePbSim2) = {RecValue()};
        List(kStorageSmsSim2) = {RecValue()};
    }

    std::vector<JournalEntry> Messages() const { return ProgressMessages(kWmProgressMessage); }

    ScratchFolder scratch_;
};

TEST_P(RefusedSimRunTest, ReadingEveryPhoneBookStorageGoesOnPastTheRefusedSim) {
    const int result = RunOperation([&] {
        int step = 0;
        for (int storage = 0; storage < 3 && step == 0; ++storage) {
            const auto list = static_cast<StorageIndex>(kStoragePbMe + storage);
            step = app_.ReadPhoneBookFromPhone(storage, List(list), Fields(list));
        }
        return step;
    });

    EXPECT_EQ(result, 0);
    for (StorageIndex storage : {kStoragePbMe, kStoragePbSim1, kStoragePbSim2}) {
        SCOPED_TRACE(storage);
        const int fieldCount = Fields(storage).GetCount();
        EXPECT_EQ(ValuesOf(List(storage), fieldCount),
                  ExpectedOf(phone_.Phone(), storage, fieldCount));
    }
    EXPECT_FALSE(List(kStoragePbMe).empty());
    EXPECT_EQ(Messages(), std::vector<JournalEntry>{ToProgress(kWmProgressMessage, kStrNoSim2)});
}

TEST_P(RefusedSimRunTest, ABackupOfEveryStorageIsCompleteWithoutTheRefusedSim) {
    const std::wstring document = scratch_.File(L"record.xml");
    const std::wstring dataFile = scratch_.File(L"backup.qzd");
    const int result = RunOperation([&] {
        int step = app_.CreateDataDocument(document);
        for (const StorageCase& c : kEveryStorage) {
            RecordList& records = List(c.storage);
            RecFieldList& fields = Fields(c.storage);
            step = step == 0 ? (app_.*c.read)(c.sub, records, fields) : step;
            step = step == 0 ? (app_.*c.save)(c.sub, document, records, fields) : step;
        }
        step = step == 0 ? app_.MarkDataComplete(document) : step;
        step = step == 0 ? app_.EncodeDataFile(document, dataFile) : step;
        DeleteFileW(document.c_str());
        return step;
    });
    ASSERT_EQ(result, 0);
    EXPECT_EQ(Messages(), std::vector<JournalEntry>(2, ToProgress(kWmProgressMessage, kStrNoSim2)));

    ASSERT_EQ(app_.DecodeDataFile(dataFile, document), 0);
    for (const StorageCase& c : kEveryStorage) {
        SCOPED_TRACE(c.name);
        RecFieldList fields = Fields(c.storage);
        RecordList loaded;
        ASSERT_EQ((app_.*c.load)(c.sub, document, loaded, fields), 0);
        EXPECT_EQ(ValuesOf(loaded, fields.GetCount()),
                  ExpectedOf(phone_.Phone(), c.storage, fields.GetCount()));
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedSimRunTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return info.param == Refusal::kStatus ? "ByStatus" : "ByPlainError";
                         });

} // namespace
