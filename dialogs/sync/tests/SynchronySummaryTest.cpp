// What the synchrony page tells of the run it starts: a line per kind whose folder is chosen.
#include "DlgSynchrony.h"

#include <gtest/gtest.h>

namespace {

// Texts shown by their ids: <433> is the invitation, <410> "Sync Direction", <403> and <404> the
// phone book and the calendar, <236> Outlook and <237> the phone.
std::wstring Id(int id) {
    return L"<" + std::to_wstring(id) + L">";
}

SyncSetting_s Setting(int direction, const wchar_t* folder) {
    SyncSetting_s setting;
    setting.Direction = direction;
    setting.Folder = {folder, folder[0] ? L"entry" : L"", folder[0] ? L"store" : L""};
    return setting;
}

TEST(SynchronySummary, TellsEachChosenKindsDirectionAndFolder) {
    const std::wstring head = L"<433>\n\n<410>:\n";
    const struct {
        SyncSetting_s phoneBook;
        SyncSetting_s calendar;
        std::wstring lines;
    } cases[] = {
        {Setting(0, L"Contacts"), Setting(1, L"Calendar"),
         L"<403>: <236> -> <237>\n\t(Contacts)\n<404>: <237> -> <236>\n\t(Calendar)\n"},
        // No folder chosen: the kind is left out.
        {Setting(0, L""), Setting(0, L"Calendar"), L"<404>: <236> -> <237>\n\t(Calendar)\n"},
        {Setting(1, L""), Setting(1, L""), L""},
        // A direction the program does not know gives no arrow, the folder is still named.
        {Setting(7, L"Contacts"), Setting(0, L""), L"\t(Contacts)\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SynchronySummary(Id, c.phoneBook, c.calendar), head + c.lines);
    }
}

} // namespace
