// The dialer of real dials, against a stand-in of the remote-access functions it calls: Wine has
// no dial-up networking, so the stand-in lists the connections, reports their states and releases
// a connection a number of status queries after its hang-up, as Windows does some time later.
#include "HobrineCodes.h"
#include "RasDialer.h"

#include <gtest/gtest.h>

#include <raserror.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kRasEntry[] = L"Tavik GPRS";
// Short, so that a release that never comes fails the hang-up soon.
constexpr DWORD kShortReleaseWaitMs = 300;
// A release that never comes.
constexpr int kNeverReleased = -1;

// The stand-in's state: what the API would keep. The functions below are plain WINAPI functions,
// as the API's are, so they reach it through this one object of the running test.
struct StandInConnection {
    HRASCONN handle;
    std::wstring entry;
    RASCONNSTATE state;
    // Status queries after its hang-up until it is released; kNeverReleased: never.
    int queriesUntilRelease;
    bool hungUp = false;
};

struct RemoteAccessStandIn {
    std::vector<StandInConnection> listed;
    std::vector<HRASCONN> hangUps;
    // The release of the next connection dialled.
    int queriesUntilRelease = 2;
    // Not 0: the error of every status query of a listed connection.
    DWORD statusError = 0;
    DWORD hangUpError = 0;
    int statusQueries = 0;
    UINT_PTR nextHandle = 0x100;

    StandInConnection* Find(HRASCONN handle) {
        auto found = std::find_if(listed.begin(), listed.end(),
                                  [&](const StandInConnection& c) { return c.handle == handle; });
        return found == listed.end() ? nullptr : &*found;
    }
};

RemoteAccessStandIn* standIn = nullptr;

DWORD WINAPI StandInDial(LPRASDIALEXTENSIONS, LPCWSTR, LPRASDIALPARAMSW params, DWORD, LPVOID,
                         LPHRASCONN connection) {
    *connection = reinterpret_cast<HRASCONN>(standIn->nextHandle++);
    standIn->listed.push_back(
        {*connection, params->szEntryName, RASCS_OpenPort, standIn->queriesUntilRelease});
    return 0;
}

DWORD WINAPI StandInHangUp(HRASCONN handle) {
    standIn->hangUps.push_back(handle);
    StandInConnection* connection = standIn->Find(handle);
    if (connection == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (standIn->hangUpError != 0) {
        return standIn->hangUpError;
    }
    connection->hungUp = true;
    return 0;
}

DWORD WINAPI StandInGetConnectStatus(HRASCONN handle, LPRASCONNSTATUSW status) {
    ++standIn->statusQueries;
    StandInConnection* connection = standIn->Find(handle);
    if (connection == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (connection->hungUp && connection->queriesUntilRelease != kNeverReleased &&
        connection->queriesUntilRelease-- == 0) {
        standIn->listed.erase(standIn->listed.begin() + (connection - standIn->listed.data()));
        return ERROR_INVALID_HANDLE;
    }
    if (standIn->statusError != 0) {
        return standIn->statusError;
    }
    status->rasconnstate = connection->hungUp ? RASCS_Disconnected : connection->state;
    return 0;
}

DWORD WINAPI StandInEnumConnections(LPRASCONNW connections, LPDWORD bytes, LPDWORD count) {
    const DWORD needed = static_cast<DWORD>(standIn->listed.size() * sizeof(RASCONNW));
    if (*bytes < needed) {
        *bytes = needed;
        return ERROR_BUFFER_TOO_SMALL;
    }
    for (size_t i = 0; i < standIn->listed.size(); ++i) {
        connections[i].hrasconn = standIn->listed[i].handle;
        wcsncpy(connections[i].szEntryName, standIn->listed[i].entry.c_str(), RAS_MaxEntryName);
    }
    *count = static_cast<DWORD>(standIn->listed.size());
    return 0;
}

DWORD WINAPI StandInGetEntryProperties(LPCWSTR, LPCWSTR, LPRASENTRYW, LPDWORD, LPBYTE, LPDWORD) {
    return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
}

DWORD WINAPI StandInSetEntryProperties(LPCWSTR, LPCWSTR, LPRASENTRYW, DWORD, LPBYTE, DWORD) {
    return 0;
}

DWORD WINAPI StandInGetErrorString(UINT, LPWSTR, DWORD) {
    return ERROR_INVALID_PARAMETER;
}

class RasDialerTest : public testing::Test {
protected:
    RasDialerTest() { standIn = &state_; }
    ~RasDialerTest() override { standIn = nullptr; }

    static CRemoteAccess StandInApi() {
        RemoteAccessFunctions functions;
        functions.Dial = StandInDial;
        functions.HangUp = StandInHangUp;
        functions.GetConnectStatus = StandInGetConnectStatus;
        functions.EnumConnections = StandInEnumConnections;
        functions.GetEntryProperties = StandInGetEntryProperties;
        functions.SetEntryProperties = StandInSetEntryProperties;
        functions.GetErrorString = StandInGetErrorString;
        return CRemoteAccess(functions);
    }
    static DialSettings Settings() {
        DialSettings settings;
        settings.entry = kRasEntry;
        settings.number = L"*99#";
        settings.owner = GetDesktopWindow();
        return settings;
    }
    void List(UINT_PTR handle, const wchar_t* entry, RASCONNSTATE state) {
        state_.listed.push_back({reinterpret_cast<HRASCONN>(handle), entry, state, 0});
    }
    long StateOf(const wchar_t* entry, long state = -1) {
        lastQuery_ = dialer_.IsEntryConnected(entry, state);
        return state;
    }

    RemoteAccessStandIn state_;
    CRemoteAccess api_ = StandInApi();
    CRasDialer dialer_{api_, kShortReleaseWaitMs};
    long lastQuery_ = -1;
};

TEST(RasDialer, WithoutTheRemoteAccessApiEveryCallSaysSo) {
    CRemoteAccess missing(L"NoSuchRemoteAccess.dll");
    ASSERT_FALSE(missing.IsAvailable());
    CRasDialer dialer(missing);
    DialSettings settings;
    settings.entry = L"Tavik GPRS";
    settings.owner = GetDesktopWindow();
    EXPECT_EQ(kHobrineNoRemoteAccess, dialer.Dial(settings));
    long state = -1;
    EXPECT_EQ(kHobrineNoRemoteAccess, dialer.IsEntryConnected(L"Tavik GPRS", state));
    EXPECT_EQ(-1, state);
    EXPECT_EQ(kHobrineNoRemoteAccess, dialer.HangUp(L"Tavik GPRS"));
    EXPECT_EQ(kStateDisconnected, dialer.ConnectState());
    // Error texts still come from the system.
    EXPECT_EQ(L"Error 123456", RemoteAccessErrorText(missing, 123456));
    EXPECT_FALSE(RemoteAccessErrorText(missing, ERROR_ACCESS_DENIED).empty());
}

// The hang-up returns once the connection has been released, which frees the modem's port: the
// API releases it some status queries after RasHangUp.
TEST_F(RasDialerTest, AHangUpReturnsOnceTheConnectionIsReleased) {
    ASSERT_TRUE(api_.IsAvailable());
    state_.queriesUntilRelease = 3;
    ASSERT_EQ(0, dialer_.Dial(Settings()));
    ASSERT_EQ(1u, state_.listed.size());
    const HRASCONN dialled = state_.listed[0].handle;
    EXPECT_EQ(0, dialer_.HangUp(kRasEntry));
    EXPECT_EQ(std::vector<HRASCONN>{dialled}, state_.hangUps);
    EXPECT_TRUE(state_.listed.empty()) << "released";
    EXPECT_GE(state_.statusQueries, 4);
    EXPECT_EQ(0, dialer_.Dial(Settings())) << "the next dial goes";
}

// A release that does not come within the wait fails the hang-up: the port may still be held.
// The connection stays the dialer's, to be hung up again; no dial starts meanwhile.
TEST_F(RasDialerTest, AConnectionNotReleasedInTimeIsNotTakenAsHungUp) {
    state_.queriesUntilRelease = kNeverReleased;
    ASSERT_EQ(0, dialer_.Dial(Settings()));
    const HRASCONN dialled = state_.listed[0].handle;
    EXPECT_EQ(kHobrineHangUpUnfinished, dialer_.HangUp(kRasEntry));
    EXPECT_EQ(kHobrineDialRunning, dialer_.Dial(Settings()));

    state_.listed[0].queriesUntilRelease = 0;
    EXPECT_EQ(0, dialer_.HangUp(kRasEntry));
    EXPECT_EQ((std::vector<HRASCONN>{dialled, dialled}), state_.hangUps);
    EXPECT_EQ(0, dialer_.Dial(Settings()));
}

// A hang-up the API refuses is told, and the connection kept.
TEST_F(RasDialerTest, AHangUpTheApiRefusesKeepsTheConnection) {
    ASSERT_EQ(0, dialer_.Dial(Settings()));
    state_.hangUpError = ERROR_ACCESS_DENIED;
    EXPECT_EQ(static_cast<long>(ERROR_ACCESS_DENIED), dialer_.HangUp(kRasEntry));
    EXPECT_EQ(1u, state_.listed.size());
    state_.hangUpError = 0;
    EXPECT_EQ(0, dialer_.HangUp(kRasEntry));
    EXPECT_TRUE(state_.listed.empty());
}

// A dialer of a later run has no dial of its own: it hangs up the connection listed under the
// entry, and only that one.
TEST_F(RasDialerTest, WithoutADialOfItsOwnItHangsUpTheEntrysConnection) {
    List(0x51, L"Office VPN", RASCS_Connected);
    List(0x52, kRasEntry, RASCS_Connected);
    EXPECT_EQ(0, dialer_.HangUp(kRasEntry));
    EXPECT_EQ(std::vector<HRASCONN>{reinterpret_cast<HRASCONN>(0x52)}, state_.hangUps);
    ASSERT_EQ(1u, state_.listed.size());
    EXPECT_EQ(L"Office VPN", state_.listed[0].entry);
    EXPECT_EQ(0, dialer_.HangUp(kRasEntry)) << "nothing left to hang up";
    EXPECT_EQ(1u, state_.hangUps.size());
}

// The entry's state as the API reports it: a connection the other side ended stays listed, and
// holds the port, until it is hung up; a status that cannot be read is no state at all.
TEST_F(RasDialerTest, TheEntrysStateIsReadAsItIs) {
    struct Case {
        const char* what;
        RASCONNSTATE listedState; // RASCS_Connected with statusError
        DWORD statusError;
        long result;
        long state;
    };
    const Case cases[] = {
        {"connected", RASCS_Connected, 0, 0, kEntryConnected},
        {"ended by the other side", RASCS_Disconnected, 0, 0, kEntryDropped},
        {"still dialling", RASCS_Authenticate, 0, 0, kEntryNotConnected},
        {"released meanwhile", RASCS_Connected, ERROR_INVALID_HANDLE, 0, kEntryNotConnected},
        {"status unreadable", RASCS_Connected, ERROR_NOT_ENOUGH_MEMORY,
         static_cast<long>(ERROR_NOT_ENOUGH_MEMORY), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state_.listed.clear();
        List(0x61, kRasEntry, c.listedState);
        state_.statusError = c.statusError;
        EXPECT_EQ(c.state, StateOf(kRasEntry));
        EXPECT_EQ(c.result, lastQuery_);
    }
    state_.statusError = 0;
    EXPECT_EQ(kEntryNotConnected, StateOf(L"Office VPN")) << "another entry";
    EXPECT_EQ(0, lastQuery_);
}

} // namespace
