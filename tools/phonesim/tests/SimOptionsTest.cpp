// The console simulator's command line.
#include "SimOptions.h"
#include "SimTestPhone.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts the program name in front as argv[0], so callers list only the real arguments. The vector
// is taken by value, so the caller's list stays as it was.
bool Parse(std::vector<const wchar_t*> arguments, SimOptions_s& options, std::wstring& error) {
    arguments.insert(arguments.begin(), L"phonesim");
    return ParseSimOptions(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(SimOptions, PositionalArgumentsAndEveryFault) {
    SimOptions_s options;
    std::wstring error;
    ASSERT_TRUE(Parse(
        {L"COM201",    L"--transcript", L"t.txt",    L"db.xml",        L"--silent",     L"ATE0",
         L"--error",   L"AT+CGMR",      L"--delay",  L"250:AT+WCUSTC", L"--drop-after", L"7",
         L"--status",  L"PB/SIM1:3:2",  L"--full",   L"CLD",           L"--no-sim",     L"2",
         L"--garbage", L"AT+WTEST",     L"phone.xml"},
        options, error));
    // Positional names may sit between options: the first is the port, the second the database and
    // the last the contents.
    EXPECT_EQ(options.port, L"COM201");
    EXPECT_EQ(options.database, L"db.xml");
    EXPECT_EQ(options.contents, L"phone.xml");
    EXPECT_EQ(options.transcript, L"t.txt");

    CSimSession session;
    // Parsed faults act only once applied to a responder. Each check below exercises one option.
    ApplySimFaults(options, session.Responder());
    EXPECT_EQ(session.Send("ATE0"), "");
    EXPECT_EQ(session.Send("AT+CGMR"), "\r\nERROR\r\n");
    const std::string noise = session.Send("AT+WTEST=10,1");
    EXPECT_TRUE(noise.size() > 8 && noise.ends_with("\r\nOK\r\n")) << noise;
    EXPECT_EQ(session.Send("AT+WCUSTC=\"NP\",0,0,0"), "") << "delayed";
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",0,1,1,1"), "");
    int32_t status = 0;
    // PB/SIM1:3:2 gives record 3 of the SIM 1 phonebook status 2.
    EXPECT_TRUE(session.Responder().Faults().StatusAtRecord(kStoragePbSim1, 3, status));
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(session.Responder().Faults().IsStorageFull(kStorageCalendar));
    EXPECT_FALSE(session.Phone().IsSimPresent(2));
    // Counting from the fault-applied commands above as 1 to 5, the loop sends 6 and 7. With
    // --drop-after 7 the line is still up after them.
    for (int command = 6; command <= 7; ++command) {
        session.Send("AT");
    }
    EXPECT_FALSE(session.Line().IsDown());
    session.Send("AT");
    EXPECT_TRUE(session.Line().IsDown()) << "the line goes at command 8";
}

// One refused command line and the exact message expected for it.
struct BadLine {
    std::vector<const wchar_t*> arguments;
    const wchar_t* error;
};

TEST(SimOptions, BadCommandLinesAreRefused) {
    // Refused: two or four positional names, an option without its value, an unknown option, a
    // negative delay, a status without its value, an unknown storage for --full, --no-sim 3, and a
    // non-ASCII command.
    const BadLine kBad[] = {
        {{L"COM1", L"db.xml"}, L"expected a port, a database and a contents file"},
        {{L"COM1", L"db.xml", L"p.xml", L"x.xml"},
         L"expected a port, a database and a contents file"},
        {{L"COM1", L"db.xml", L"p.xml", L"--silent"}, L"bad option --silent"},
        {{L"COM1", L"db.xml", L"p.xml", L"--loud", L"x"}, L"bad option --loud"},
        {{L"COM1", L"db.xml", L"p.xml", L"--delay", L"-5"}, L"bad option --delay"},
        {{L"COM1", L"db.xml", L"p.xml", L"--status", L"PB/SIM1:3"}, L"bad option --status"},
        {{L"COM1", L"db.xml", L"p.xml", L"--full", L"SIM"}, L"bad option --full"},
        {{L"COM1", L"db.xml", L"p.xml", L"--no-sim", L"3"}, L"bad option --no-sim"},
        {{L"COM1", L"db.xml", L"p.xml", L"--error", L"AT\u00e9"}, L"bad option --error"},
    };
    for (const BadLine& bad : kBad) {
        SimOptions_s options;
        std::wstring error;
        // Fresh options and error text for each case, so nothing carries over between cases.
        EXPECT_FALSE(Parse(bad.arguments, options, error));
        EXPECT_EQ(error, bad.error);
    }
}

} // namespace
