/*
 * Tests CTavikApp, with each fixture building the app from a scripted factory over a fresh
 * QuorviScript. The tests cover the list-support flags for each phone type, page activity flags,
 * the rule that a connection needs a port name, emptying of the record lists, and how the process
 * log writes to its file.
 */
#include "ScratchFolder.h"
#include "ScriptedQuorvi.h"
#include "TavikApp.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

class TavikAppTest : public testing::Test {
protected:
    CTavikApp app_{ScriptedFactory(std::make_shared<QuorviScript>())};
};

TEST_F(TavikAppTest, ListSupportFollowsThePhoneType) {
    // Expected type-one flags, one per storage index; indexes 6, 7, 8 and 11 are off.
    const std::array<int32_t, kStorageCount> typeOne = {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0};
    // Collects IsListSupported for every storage index so whole tables compare in one assertion.
    auto supported = [this] {
        std::array<int32_t, kStorageCount> flags{};
        for (int s = 0; s < kStorageCount; ++s) {
            flags[s] = app_.IsListSupported(static_cast<StorageIndex>(s));
        }
        return flags;
    };
    app_.SetListSupport(1);
    EXPECT_EQ(supported(), typeOne);
    app_.SetListSupport(2);
    // Type 2 keeps the flags left by type 1 rather than resetting them.
    EXPECT_EQ(supported(), typeOne) << "an unknown type changes nothing";
    // Type 0 turns every storage on.
    app_.SetListSupport(0);
    EXPECT_EQ(supported(),
              (std::array<int32_t, kStorageCount>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(TavikAppTest, PageIsActiveUnlessItsFlagSaysNotChosen) {
    app_.SetPageFlag(2, kPageNotChosen);
    struct Case {
        int index;
        int active;
    };
    // Indexes -1 and 6 are out of range yet still count as active; only page 2, flagged
    // kPageNotChosen, reports 0.
    for (const Case& c : {Case{-1, 1}, Case{6, 1}, Case{0, 1}, Case{2, 0}}) {
        EXPECT_EQ(app_.IsPageActive(c.index), c.active) << "page " << c.index;
    }
    // Clearing the flag makes page 2 active again.
    app_.SetPageFlag(2, 0);
    EXPECT_EQ(app_.IsPageActive(2), 1);
}

TEST_F(TavikAppTest, PhoneIsConnectedOnlyWithAPortName) {
    // SetConnected alone still reports 0 until a port name exists.
    app_.SetConnected();
    EXPECT_EQ(app_.IsPhoneConnected(), 0);
    app_.SetPortName(L"COM3");
    EXPECT_EQ(app_.IsPhoneConnected(), 1);
    EXPECT_EQ(app_.GetPortName(), L"COM3");
}

TEST_F(TavikAppTest, FreeRecordListsEmptiesAllTwelve) {
    for (int s = 0; s < kStorageCount; ++s) {
        app_.GetRecordList(static_cast<StorageIndex>(s)).emplace_back();
    }
    app_.FreeRecordLists();
    for (int s = 0; s < kStorageCount; ++s) {
        EXPECT_TRUE(app_.GetRecordList(static_cast<StorageIndex>(s)).empty());
    }
}

class ProcessLogTest : public testing::Test {
protected:
    // Sets LogToFile to the given value in fresh options before starting the log, then writes one
    // line.
    void Log(int logToFile, const std::wstring& path, const std::wstring& text) {
        AppSetting_s settings;
        settings.LogToFile = logToFile;
        app_.SetOptions(settings);
        app_.StartProcessLog(path);
        app_.WriteProcessLog(text);
    }

    ScratchFolder folder_;
    CTavikApp app_{ScriptedFactory(std::make_shared<QuorviScript>())};
};

TEST_F(ProcessLogTest, LogsNothingUnlessLogToFileIsOne) {
    // Both 0 and 2 must leave no log file behind.
    for (int setting : {0, 2}) {
        Log(setting, folder_.File(kProcessLogFileName), L"Dial Status: 5");
        EXPECT_FALSE(PathExists(folder_.File(kProcessLogFileName)));
    }
}

TEST_F(ProcessLogTest, AppendsTimedLinesInUtf8AndKeepsWhatIsThere) {
    // The earlier content must survive, so the log appends rather than truncating.
    folder_.Write(kProcessLogFileName, BytesOf("earlier run\r\n"));
    Log(1, folder_.File(kProcessLogFileName), L"Dial Status: 5");
    app_.WriteProcessLog(L"Dial Error: Verbindung \u00FCber %s fehlgeschlagen");

    const std::vector<uint8_t> bytes = folder_.Read(kProcessLogFileName);
    const std::string text(bytes.begin(), bytes.end());
    // Each line gets a bracketed timestamp with three decimals and a CRLF ending; the umlaut is
    // written as UTF-8 bytes and %s stays literal.
    EXPECT_TRUE(std::regex_match(text, std::regex("earlier run\r\n"
                                                  "\\[[0-9]+\\.[0-9]{3}\\] Dial Status: 5\r\n"
                                                  "\\[[0-9]+\\.[0-9]{3}\\] Dial Error: Verbindung "
                                                  "\xC3\xBC"
                                                  "ber %s fehlgeschlagen\r\n")))
        << text;
}

TEST_F(ProcessLogTest, UnwritableLogIsSkipped) {
    // The target folder does not exist; logging must skip quietly and not create it.
    Log(1, folder_.File(L"missing\\") + kProcessLogFileName, L"Dial Status: 5");
    EXPECT_FALSE(PathExists(folder_.File(L"missing\\")));
}

} // namespace
