// Backup and restore end to end, as the program runs them: the application object reaches
// Quorvi by its ProgID over a serial line of the test session, with the console phone simulator
// serving the sample phone on the other end. The whole phone is read and saved to one data file,
// emptied, restored from the file, and read once more.
#include "QuorviEngineEndToEnd.h"
#include "RecordRows.h"
#include "StorageReadingCases.h"

#include <string>
#include <vector>

namespace {

// The values of every valid field but the index, record by record: a storage written anew
// gives its records new indices.
Rows ContentsOf(const RecordList& records, const RecFieldList& fields) {
    Rows rows;
    for (const RecValue& record : records) {
        std::vector<std::wstring>& row = rows.emplace_back();
        for (int i = 0; i < fields.GetCount(); ++i) {
            if (fields[i].ValidField == 1 && fields[i].FieldID != 0) {
                row.push_back(record.GetValue(fields[i].FieldID));
            }
        }
    }
    return rows;
}

class BackupRestoreEndToEnd : public QuorviEngineEndToEnd {
protected:
    void SetUp() override {
        QuorviEngineEndToEnd::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        app_.SetProgressWindowFactory(
            [this](HWND) { return std::make_unique<RecordingProgressWindow>(journal_); });
        // The restore writes over what the phone holds, as the backup options may fix it.
        AppSetting_s settings;
        app_.GetOptions(settings);
        settings.Backup.WriteOption = kBackupWriteOverwrite;
        app_.SetOptions(settings);
        app_.CreateProgressDialog(nullptr);
    }

    // Each operation ends as the dialogs end it, with the port closed.
    int Finished(int result) {
        app_.FinishOperation(result, 0);
        return result;
    }

    int Read(const StorageCase& op, RecordList& records) {
        return Finished((app_.*op.read)(op.sub, records, Fields(op.storage)));
    }
    int Write(const StorageCase& op, const RecordList& records) {
        return Finished((app_.*op.write)(op.sub, records, Fields(op.storage)));
    }
    void BackUpEmptyAndRestore() {
        ASSERT_TRUE(WaitUntilServing());

        std::vector<Rows> original;
        ASSERT_EQ(app_.CreateDataDocument(Document()), 0);
        for (const StorageCase& op : kEveryStorage) {
            SCOPED_TRACE(op.storage);
            ASSERT_EQ(Read(op, List(op.storage)), 0);
            ASSERT_FALSE(List(op.storage).empty());
            original.push_back(ContentsOf(List(op.storage), Fields(op.storage)));
            ASSERT_EQ((app_.*op.save)(op.sub, Document(), List(op.storage), Fields(op.storage)), 0);
        }
        ASSERT_EQ(app_.MarkDataComplete(Document()), 0);
        ASSERT_EQ(app_.EncodeDataFile(Document(), DataFile()), 0);
        ASSERT_TRUE(DeleteFileW(Document().c_str()));

        for (const StorageCase& op : kEveryStorage) {
            SCOPED_TRACE(op.storage);
            app_.ClearStorageRequest() = 1;
            ASSERT_EQ(Write(op, RecordList()), 0);
            RecordList left;
            ASSERT_EQ(Read(op, left), 0);
            EXPECT_TRUE(left.empty());
            List(op.storage).clear();
        }

        ASSERT_EQ(app_.DecodeDataFile(DataFile(), Document()), 0);
        for (const StorageCase& op : kEveryStorage) {
            SCOPED_TRACE(op.storage);
            ASSERT_EQ((app_.*op.load)(op.sub, Document(), List(op.storage), Fields(op.storage)), 0);
            ASSERT_EQ(Write(op, List(op.storage)), 0);
        }

        for (size_t i = 0; i < std::size(kEveryStorage); ++i) {
            const StorageCase& op = kEveryStorage[i];
            SCOPED_TRACE(op.storage);
            RecordList now;
            ASSERT_EQ(Read(op, now), 0);
            EXPECT_EQ(ContentsOf(now, Fields(op.storage)), original[i]);
        }
        EXPECT_TRUE(messages_.Texts().empty());
    }

    RecFieldList& Fields(StorageIndex storage) { return app_.GetFieldList(storage); }
    RecordList& List(StorageIndex storage) { return app_.GetRecordList(storage); }

    std::wstring Document() const { return scratch_.File(L"record.xml"); }
    std::wstring DataFile() const { return scratch_.File(L"backup.qzd"); }
};

TEST_F(BackupRestoreEndToEnd, TheWholePhoneComesBackFromItsBackup) {
    CSimProcess sim(ServeArguments(lease_));
    ASSERT_TRUE(sim.IsStarted()) << sim.Problem();
    // As the backup page does, on a worker thread of its own while this thread pumps messages.
    RunWorker([this] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        BackUpEmptyAndRestore();
        CoUninitialize();
    });
}

} // namespace
