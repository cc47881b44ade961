#include "HobrineCodes.h"
#include "RasDialer.h"

#include <gtest/gtest.h>

namespace {

TEST(RasDialer, WithoutTheRemoteAccessApiEveryCallSaysSo) {
    CRemoteAccess missing(L"NoSuchRemoteAccess.dll");
    ASSERT_FALSE(missing.IsAvailable());
    CRasDialer dialer(missing);
    DialSettings settings;
    settings.entry = L"Tavik GPRS";
    settings.owner = GetDesktopWindow();
    EXPECT_EQ(kHobrineNoRemoteAccess, dialer.Dial(settings));
    bool connected = true;
    EXPECT_EQ(kHobrineNoRemoteAccess, dialer.IsEntryConnected(L"Tavik GPRS", connected));
    EXPECT_FALSE(connected);
    EXPECT_EQ(kHobrineNoRemoteAccess, dialer.HangUp(L"Tavik GPRS"));
    EXPECT_EQ(kStateDisconnected, dialer.ConnectState());
    // Error texts still come from the system.
    EXPECT_EQ(L"Error 123456", RemoteAccessErrorText(missing, 123456));
    EXPECT_FALSE(RemoteAccessErrorText(missing, ERROR_ACCESS_DENIED).empty());
}

} // namespace
