// The console simulator on a real serial line: a pseudo-terminal pair of the test session, the
// simulator on one end and the test, in the program's place, on the other.
#include "FileText.h"
#include "RetryRecord.h"
#include "ScratchFolder.h"
#include "SerialPeer.h"
#include "SimProcess.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Sends the command with a carriage return appended and returns what the line gives back for
// replyLength bytes within timeoutMs. The length must match the expected reply exactly. For
// example, "ATE0" while echo is on expects 11 bytes: the echoed "ATE0\r" (5) plus "\r\nOK\r\n"
// (6). Tests that expect no reply pass the shorter kSilenceMs and compare with an empty string.
std::string Exchange(SerialPeer& line, const std::string& command, size_t replyLength,
                     DWORD timeoutMs = kReplyMs) {
    std::string bytes = command + "\r";
    line.Send(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    std::vector<uint8_t> reply = line.Receive(replyLength, timeoutMs);
    return std::string(reply.begin(), reply.end());
}

// The simulator needs a moment to start under Wine; ask until it answers, then let every
// answer to the earlier asks arrive and drop them.
bool WaitUntilServing(SerialPeer& line) {
    // Echo is on when the simulator starts, so its answer to "AT" is the echoed "AT\r" followed by
    // "\r\nOK\r\n", 9 bytes in all.
    const std::string ready = "AT\r\r\nOK\r\n";
    ULONGLONG deadline = GetTickCount64() + kStartMs;
    // Each try waits 500 ms for exactly those 9 bytes. A partial or late answer to an earlier try
    // does not compare equal, so the loop asks again until kStartMs has passed.
    while (GetTickCount64() < deadline) {
        std::string bytes = "AT\r";
        line.Send(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        std::vector<uint8_t> reply = line.Receive(ready.size(), 500);
        if (std::string(reply.begin(), reply.end()) == ready) {
            // Without this drain, leftover answers from earlier tries would be read as the start
            // of the first Exchange's reply.
            line.Receive(SIZE_MAX, 500);
            return true;
        }
    }
    return false;
}

// GetTempFileNameW with a unique value of 0 creates an empty file under a fresh name in the temp
// folder, so the path exists before the simulator is started with it. Each test deletes the file
// when it ends.
std::wstring TempPath(const wchar_t* prefix) {
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    GetTempFileNameW(folder, prefix, 0, name);
    return name;
}

TEST(SimConsole, ServesTheSamplePhoneAndWritesItsTranscript) {
    SerialPairLease lease;
    ASSERT_TRUE(lease.IsHeld()) << std::string(lease.Problem().begin(), lease.Problem().end());
    std::wstring transcript = TempPath(L"trn");
    std::vector<std::wstring> arguments = ServeArguments(lease);
    // The transcript option goes after the arguments built by ServeArguments.
    arguments.insert(arguments.end(), {L"--transcript", transcript});
    CSimProcess sim(arguments);
    ASSERT_TRUE(sim.IsStarted()) << sim.Problem();
    // The test holds the other end of the lease's pair and plays the program's part on it.
    SerialPeer line(lease.PortName());
    ASSERT_TRUE(WaitUntilServing(line)) << sim.Problem();

    // ATE0 turns echo off, but its own reply is still echoed. From here on, replies begin with
    // "\r\n" and carry no echo.
    EXPECT_EQ(Exchange(line, "ATE0", 11), "ATE0\r\r\nOK\r\n");
    std::string firmware = "\r\nTVK-PS 2.31.07 (simulated)\r\n\r\nOK\r\n";
    EXPECT_EQ(Exchange(line, "AT+CGMR", firmware.size()), firmware);
    std::string written = "\r\nAT+WCUSTCR=\"NP\",2,0,0,1,5\r\n\r\nOK\r\n";
    // The field text travels quoted-printable on the line. The write's reply is compared whole, in
    // the same way as the read that follows.
    EXPECT_EQ(Exchange(line, "AT+WCUSTC=\"NP\",2,0,4,0,\"0\",1,\"=C3=A9t=C3=A9\"", written.size()),
              written);
    std::string read = "\r\nAT+WCUSTCR=\"NP\",1,0,0,5,5,0,\"5\",1,\"=C3=A9t=C3=A9\"\r\n\r\nOK\r\n";
    // Reading the record back returns the same quoted-printable text that was written.
    EXPECT_EQ(Exchange(line, "AT+WCUSTC=\"NP\",1,0,1,5", read.size()), read);

    // The transcript is read only after every exchange. Commands appear as "> " lines, and replies
    // appear as "< " lines with carriage returns and line feeds written as escapes.
    std::string text = ReadFileText(transcript);
    EXPECT_NE(text.find("> AT+CGMR\n"), std::string::npos) << text;
    EXPECT_NE(text.find("< \\r\\nTVK-PS 2.31.07 (simulated)\\r\\n\\r\\nOK\\r\\n\n"),
              std::string::npos)
        << text;
    DeleteFileW(transcript.c_str());
}

// The test of the program sees the phone's storages in the file: there from the start, and
// changed by a write before the write's reply arrives.
TEST(SimConsole, KeepsItsContentsInAFile) {
    SerialPairLease lease;
    ASSERT_TRUE(lease.IsHeld()) << std::string(lease.Problem().begin(), lease.Problem().end());
    std::wstring contents = TempPath(L"cnt");
    std::vector<std::wstring> arguments = ServeArguments(lease);
    arguments.insert(arguments.end(), {L"--contents-out", contents});
    CSimProcess sim(arguments);
    ASSERT_TRUE(sim.IsStarted()) << sim.Problem();
    SerialPeer line(lease.PortName());
    ASSERT_TRUE(WaitUntilServing(line)) << sim.Problem();
    // This is checked before any command is sent, so the file must already hold the sample's
    // contents once the simulator answers. The name is searched for as raw UTF-8 bytes.
    EXPECT_NE(ReadFileText(contents).find("Zo\xc3\xab Brandt"), std::string::npos);
    EXPECT_EQ(Exchange(line, "ATE0", 11), "ATE0\r\r\nOK\r\n");

    std::string written = "\r\nAT+WCUSTCR=\"NP\",2,0,0,1,5\r\n\r\nOK\r\n";
    EXPECT_EQ(Exchange(line, "AT+WCUSTC=\"NP\",2,0,4,0,\"0\",1,\"=C3=A9t=C3=A9\"", written.size()),
              written);
    // The file is read immediately after the reply, with no wait. The quoted-printable text from
    // the line must appear in it as raw UTF-8 bytes inside record 5.
    EXPECT_NE(ReadFileText(contents).find("<Record Index=\"5\"><Field Id=\"1\">\xc3\xa9t\xc3\xa9"),
              std::string::npos)
        << ReadFileText(contents);
    DeleteFileW(contents.c_str());
}

TEST(SimConsole, FaultsComeFromTheCommandLine) {
    SerialPairLease lease;
    ASSERT_TRUE(lease.IsHeld()) << std::string(lease.Problem().begin(), lease.Problem().end());
    std::vector<std::wstring> arguments = ServeArguments(lease);
    // Each option pairs a kind of fault with a command prefix. The last prefix contains quotes and
    // a comma, so it has to survive being passed on the command line.
    arguments.insert(arguments.end(), {L"--silent", L"ATV", L"--error", L"AT+CGMR", L"--error",
                                       L"AT+WCUSTC=\"NP\",3"});
    CSimProcess sim(arguments);
    SerialPeer line(lease.PortName());
    ASSERT_TRUE(WaitUntilServing(line)) << sim.Problem();
    // Echo is still on here, so a normal answer would be 10 bytes: the echoed "ATV1\r" plus
    // "\r\nOK\r\n". Under the silent fault, even the echo is swallowed.
    EXPECT_EQ(Exchange(line, "ATV1", 10, kSilenceMs), "") << "silent";
    // 17 bytes: the echoed "AT+CGMR\r" (8) plus "\r\nERROR\r\n" (9). The error replaces only the
    // reply, not the echo.
    EXPECT_EQ(Exchange(line, "AT+CGMR", 17), "AT+CGMR\r\r\nERROR\r\n");
    const std::string clear = "AT+WCUSTC=\"NP\",3,1,1,4";
    const std::string refused = clear + "\r\r\nERROR\r\n";
    EXPECT_EQ(Exchange(line, clear, refused.size()), refused) << "a prefix with quotes";
}

TEST(SimConsole, LineDropEndsTheSimulator) {
    SerialPairLease lease;
    ASSERT_TRUE(lease.IsHeld()) << std::string(lease.Problem().begin(), lease.Problem().end());
    std::vector<std::wstring> arguments = ServeArguments(lease);
    arguments.insert(arguments.end(), {L"--drop-after", L"0:AT+CGMR"});
    CSimProcess sim(arguments);
    SerialPeer line(lease.PortName());
    ASSERT_TRUE(WaitUntilServing(line)) << sim.Problem();
    // No answer comes to the command the drop is tied to, not even its echo.
    EXPECT_EQ(Exchange(line, "AT+CGMR", 10, kSilenceMs), "");
    // After the drop, the process must end on its own within kReplyMs and exit with kExitEnded.
    EXPECT_EQ(sim.WaitForExit(kReplyMs), static_cast<DWORD>(kExitEnded));
}

// One refused start: a name for the failure message, the whole command line, and the exit code the
// process must end with.
struct BadStart {
    const char* name;
    std::vector<std::wstring> arguments;
    DWORD exitCode;
};

TEST(SimConsole, RefusesToStartWithoutWhatItNeeds) {
    // The cases show the argument order: port, phone database, contents file. Leaving out the
    // contents file gives a usage code. A contents path or database path that does not exist gives
    // a data code. A port that cannot be opened gives its own code.
    const BadStart kBad[] = {
        {"no contents", {L"COM1", PHONESIM_DATABASE}, kExitUsage},
        {"missing database", {L"COM1", L"Z:\\nowhere\\db.xml", PHONESIM_SAMPLE}, kExitData},
        {"missing contents", {L"COM1", PHONESIM_DATABASE, L"Z:\\nowhere\\phone.xml"}, kExitData},
        {"no such port", {L"COM250", PHONESIM_DATABASE, PHONESIM_SAMPLE}, kExitPortOpen},
    };
    // Each case starts its own process, which must end within kStartMs with the case's exit code.
    for (const BadStart& bad : kBad) {
        CSimProcess sim(bad.arguments);
        EXPECT_EQ(sim.WaitForExit(kStartMs), bad.exitCode) << bad.name << ": " << sim.Problem();
    }
}

// The texts of the records in the folder, in the order of their texts.
std::vector<std::string> RecordsIn(const ScratchFolder& folder) {
    std::vector<std::string> records;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(folder.File(L"*.txt").c_str(), &found);
    // more is true on the first pass only if the search found a file. Each pass reads the current
    // file, then moves to the next. An empty folder gives an empty list.
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found)) {
        records.push_back(ReadFileText(folder.File(found.cFileName)));
    }
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
    }
    // Sorting makes the comparison independent of the file names and of the order in which the
    // search returns them.
    std::sort(records.begin(), records.end());
    return records;
}

// A start that Wine failed and that was made again is kept where scripts/test lists every retry
// of its run (the folder TAVIK_RETRIES_FOLDER names), in the list's words; outside a run of
// scripts/test nothing is written.
TEST(SimConsole, AStartMadeAgainIsKeptForTheRunsListOfRetries) {
    ScratchFolder folder;
    wchar_t runFolder[MAX_PATH] = {};
    // The variable's current value is kept so that it can be put back for the rest of the run.
    const bool inRun = GetEnvironmentVariableW(kRetriesFolderVariable, runFolder, MAX_PATH) != 0;
    std::wstring records = folder.File(L"");
    // Drops the last character of File(L"") so that the variable names the folder itself.
    records.pop_back();
    SetEnvironmentVariableW(kRetriesFolderVariable, records.c_str());
    RecordRetry("phonesim", "start 1 of 3 failed: Wine could not start the process", "passed");
    // With the variable removed, this second record must write nothing, which is why the list
    // below holds one record.
    SetEnvironmentVariableW(kRetriesFolderVariable, nullptr);
    RecordRetry("phonesim", "outside a run", "passed");
    // Restores the value saved above, or removes the variable if it was not set.
    SetEnvironmentVariableW(kRetriesFolderVariable, inRun ? runFolder : nullptr);

    const std::vector<std::string> written = RecordsIn(folder);
    // Pointer size selects the build name: 8 bytes gives "x64", anything else gives "x86".
    const std::string road = sizeof(void*) == 8 ? "x64" : "x86";
    // The expected text names this suite and test, so RecordRetry takes the name of the test that
    // is running.
    EXPECT_EQ(written, std::vector<std::string>{
                           "-- phonesim of SimConsole.AStartMadeAgainIsKeptForTheRunsListOfRetries "
                           "(the " + road + " build): start 1 of 3 failed: Wine could not start "
                           "the process\n   the retry: passed\n"});
}

// The processes of all desks write their records into one folder, and every desk's Wine server
// hands out the same process ids: the first records of another desk's process with this one's id
// stay, whatever it named them by.
TEST(SimConsole, ARecordLeavesTheRecordsOfOtherDesksProcessesAsTheyAre) {
    ScratchFolder folder;
    wchar_t runFolder[MAX_PATH] = {};
    const bool inRun = GetEnvironmentVariableW(kRetriesFolderVariable, runFolder, MAX_PATH) != 0;
    const std::string otherDesks = "-- phonesim of Other.Case (the x64 build): on another desk\n";
    // Uses the same "own-" prefix and this process's id, as another desk's process with the same
    // id would.
    const std::wstring sameId = L"own-" + std::to_wstring(GetCurrentProcessId());
    constexpr int kOtherRecords = 3;
    for (int number = 1; number <= kOtherRecords; ++number) {
        // Three records under this process's id with a number suffix, and three under a bare
        // number. None of them may be overwritten.
        folder.Put(sameId + L"-" + std::to_wstring(number) + L".txt", otherDesks);
        folder.Put(L"own-" + std::to_wstring(number) + L".txt", otherDesks);
    }
    std::wstring records = folder.File(L"");
    records.pop_back();
    SetEnvironmentVariableW(kRetriesFolderVariable, records.c_str());
    RecordRetry("phonesim", "start 1 of 3 failed", "passed");
    SetEnvironmentVariableW(kRetriesFolderVariable, inRun ? runFolder : nullptr);

    const std::string road = sizeof(void*) == 8 ? "x64" : "x86";
    const std::string own =
        "-- phonesim of "
        "SimConsole.ARecordLeavesTheRecordsOfOtherDesksProcessesAsTheyAre (the " +
        road + " build): start 1 of 3 failed\n   the retry: passed\n";
    // Six copies of the other desks' text, then this test's own record. Sorting puts "Other"
    // before "SimConsole", so the six come first and seven files are expected in all.
    std::vector<std::string> expected(2 * kOtherRecords, otherDesks);
    expected.push_back(own);
    EXPECT_EQ(RecordsIn(folder), expected);
}

} // namespace
