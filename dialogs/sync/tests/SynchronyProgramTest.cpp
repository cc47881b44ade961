// Outlook synchronisation in Tavik.exe as a user meets it: the program started in the test prefix
// against the console phone simulator on a serial pair and the Outlook stand-in, driven from
// outside; what reached the phone is read from the simulator's contents file, what reached
// Outlook from the stand-in's store.
#include "EditorIds.h"
#include "FileText.h"
#include "OutlookIds.h"
#include "PhoneContents.h"
#include "ProgramFixture.h"
#include "SyncResources.h"
#include "TestOutlook.h"
#include "ToolBars.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using namespace uidriver;

namespace {

using Fields = std::map<int, std::wstring>;

// The window's picture for people to look at.
void Picture(HWND window, const wchar_t* name) {
    SaveScreenshot(window, Screenshot(name));
}

// The text with every line end, as the rich edit gives it back, made "\n".
std::wstring WithNewLines(const std::wstring& text) {
    std::wstring lines;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r') {
            lines += text[i];
        } else if (i + 1 == text.size() || text[i + 1] != L'\n') {
            lines += L'\n';
        }
    }
    return lines;
}

// Anna and Ben in the phone's memory, a dentist's appointment in its calendar.
std::wstring WritePhone(const std::filesystem::path& file) {
    std::ofstream(file) << R"xml(<?xml version="1.0" encoding="UTF-8"?>
<PhoneSim Firmware="TVK-PS 2.31.07 (simulated)" Sim1="0" Sim2="0">
    <Storage Name="PB/ME" Capacity="20">
        <Record Index="1"><Field Id="1">Anna Berg</Field><Field Id="2">+4930111</Field><Field Id="4">040111</Field></Record>
        <Record Index="2"><Field Id="1">Ben Cole</Field><Field Id="2">+4930222</Field></Record>
    </Storage>
    <Storage Name="CLD" Capacity="20">
        <Record Index="1"><Field Id="1">Dentist</Field><Field Id="3">0</Field><Field Id="4">05/03/08</Field><Field Id="5">09:30</Field><Field Id="6">05/03/08</Field><Field Id="7">10:15</Field><Field Id="8">0</Field><Field Id="10">1</Field></Record>
    </Storage>
</PhoneSim>
)xml";
    return file.wstring();
}

// The non-empty fields of the phone's memory by index, as the simulator last wrote them.
std::map<int, Fields> PhoneMemory(const std::filesystem::path& file) {
    const CSimPhone phone = PhoneContents(file);
    std::map<int, Fields> records;
    for (const auto& [index, record] : phone.Storage(kStoragePbMe).Records()) {
        for (const auto& [field, value] : record) {
            if (!value.empty()) {
                records[index][field] = value;
            }
        }
    }
    return records;
}

void SetSyncSetting(const wchar_t* prefix, DWORD direction, DWORD conflictRule,
                    const std::wstring& folder, const std::wstring& entryId) {
    const std::wstring name(prefix);
    const DWORD values[] = {direction, conflictRule};
    const wchar_t* valueNames[] = {L" Sync Direction", L" Sync Conflict"};
    for (int i = 0; i < 2; ++i) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, (name + valueNames[i]).c_str(), REG_DWORD,
                        &values[i], sizeof(DWORD));
    }
    PutString(HKEY_CURRENT_USER, kSettingsKey, (name + L" Sync Folder").c_str(), folder);
    PutString(HKEY_CURRENT_USER, kSettingsKey, (name + L" Sync Folder Entry").c_str(), entryId);
    PutString(HKEY_CURRENT_USER, kSettingsKey, (name + L" Sync Folder Store").c_str(), L"S1");
}

class SynchronyProgramTest : public ProgramFixture {
protected:
    SynchronyProgramTest()
        : ProgramFixture(WithContentsOut({}, ScratchFile(L"phone-out.xml")),
                         WritePhone(ScratchFile(L"phone-in.xml"))),
          contentsFile_(ScratchFile(L"phone-out.xml")) {
        standin::StoreFolder& root = store_.AddStore(L"Personal Folders", L"S1");
        contacts_ = &root.AddFolder(L"Contacts", L"F-CONTACTS", kOlContactItem);
        calendar_ = &root.AddFolder(L"Calendar", L"F-CALENDAR", kOlAppointmentItem);
        // Anna with another home number, and Carl, whom the phone lacks.
        contacts_->AddItem(standin::ItemKind::Contact, {{L"FullName", L"Anna Berg"},
                                                        {L"MobileTelephoneNumber", L"+4930111"},
                                                        {L"HomeTelephoneNumber", L"040999"}});
        contacts_->AddItem(standin::ItemKind::Contact, {{L"FullName", L"Carl Dahl"},
                                                        {L"MobileTelephoneNumber", L"+4930333"}});
    }

    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        outlook_.Write(store_);
        // The phone book from Outlook, asking on a conflict; the calendar to Outlook.
        SetSyncSetting(L"PB", 0, 1, L"Contacts", L"F-CONTACTS");
        SetSyncSetting(L"CLD", 1, 0, L"Calendar", L"F-CALENDAR");
        StartConnected();
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove(contentsFile_, ignored);
        std::filesystem::remove(ScratchFile(L"phone-in.xml"), ignored);
    }

    std::filesystem::path contentsFile_;
    CTestOutlook outlook_;
    standin::COutlookStore store_;
    standin::StoreFolder* contacts_ = nullptr;
    standin::StoreFolder* calendar_ = nullptr;
};

// The main window's Sync button: the page tells what will happen, Start synchronises the phone
// book (the one conflict answered Replace) and then the calendar; a second Start, with the
// records now open in the editors, asks first, and No starts nothing.
TEST_F(SynchronyProgramTest, SynchronisesThePhoneBookThenTheCalendar) {
    Click(Control(main_, IDC_MAIN_SYNC));
    HWND page = WaitForWindow(L"Synchrony");
    ASSERT_NE(page, nullptr);
    const std::wstring summary = WithNewLines(Text(Control(page, IDC_SYNCHRONY_TEXT)));
    EXPECT_NE(summary.find(L"Sync Direction:\nPhone Book: Outlook -> Phone\n\t(Contacts)\n"
                           L"Calendar: Phone -> Outlook\n\t(Calendar)\n"),
              std::wstring::npos)
        << summary;
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(Control(page, IDC_SYNCHRONY_START)); },
                          kWindowMs));
    Picture(page, L"synchrony-page.png");

    Click(Control(page, IDC_SYNCHRONY_START));
    HWND conflict = WaitForWindow(L"Data Conflict Process");
    ASSERT_NE(conflict, nullptr);
    Picture(conflict, L"conflict-prompt.png");
    Click(Control(conflict, IDC_CONFLICT_REPLACE));
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);

    // Outlook's Anna is written over the phone's; Carl takes the first free index.
    const std::map<int, Fields> memory = {
        {1, {{1, L"Anna Berg"}, {2, L"+4930111"}, {4, L"040999"}}},
        {2, {{1, L"Ben Cole"}, {2, L"+4930222"}}},
        {3, {{1, L"Carl Dahl"}, {2, L"+4930333"}}},
    };
    EXPECT_EQ(PhoneMemory(contentsFile_), memory);
    const standin::COutlookStore outlook = outlook_.Read();
    const auto& appointments = outlook.stores.at(0).root->folders.at(1)->items;
    ASSERT_EQ(appointments.size(), 1u);
    const standin::PropertyMap& dentist = appointments[0]->properties;
    EXPECT_EQ(dentist.at(L"Subject"), L"Dentist");
    // The phone's 05/03/08 is the 5th of March (day, month, year).
    EXPECT_EQ(dentist.at(L"Start"), L"2008-03-05 09:30:00");
    EXPECT_EQ(dentist.at(L"End"), L"2008-03-05 10:15:00");

    // A second Start asks first, and No starts nothing: no progress window comes, and the phone
    // and Outlook hold what they held.
    const std::string phoneBefore = ReadFileText(contentsFile_.wstring());
    const std::wstring outlookBefore = outlook_.Read().Dump();
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(Control(page, IDC_SYNCHRONY_START)); },
                          kWindowMs));
    Click(Control(page, IDC_SYNCHRONY_START));
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr);
    Picture(question, L"synchrony-question.png");
    Click(Control(question, IDC_PROMPT_NO));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(question); }, kWindowMs));
    // A synchronisation shows its progress window as it starts: given as long as any window is
    // given to come, none comes.
    EXPECT_FALSE(WaitUntil(
        [&] { return FindTopWindow(program_.Id(), kDialogClass, L"Process Status") != nullptr; },
        kWindowMs))
        << "No started a synchronisation";
    EXPECT_TRUE(IsEnabled(Control(page, IDC_SYNCHRONY_START)));
    EXPECT_EQ(ReadFileText(contentsFile_.wstring()), phoneBefore);
    EXPECT_EQ(outlook_.Read().Dump(), outlookBefore);

    Click(Control(page, IDC_SYNCHRONY_EXIT));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(page) && IsWindowVisible(main_); }, kWindowMs));
}

// The phone-book editor's Sync command runs the same synchronisation for the phone's memory.
TEST_F(SynchronyProgramTest, ThePhoneBookEditorSynchronisesItsMemory) {
    Click(Control(main_, IDC_MAIN_PHONEBOOK));
    HWND editor = WaitForWindow(L"Phone Editor");
    ASSERT_NE(editor, nullptr);
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr);
    Click(Control(question, IDC_PROMPT_NO));
    HWND toolBar = Control(GetParent(Descendant(editor, IDC_PB_GRID_ME)), IDC_EDITOR_TOOLBAR);
    ASSERT_TRUE(WaitUntil([&] { return IsToolBarButtonEnabled(toolBar, ID_PB_SYNC_OUTLOOK); },
                          kWindowMs));
    ASSERT_TRUE(ClickToolBarButton(toolBar, ID_PB_SYNC_OUTLOOK));
    HWND conflict = WaitForWindow(L"Data Conflict Process");
    ASSERT_NE(conflict, nullptr);
    Click(Control(conflict, IDC_CONFLICT_BYPASS));
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);

    // Anna stays as the phone had her; Carl is added.
    const std::map<int, Fields> memory = {
        {1, {{1, L"Anna Berg"}, {2, L"+4930111"}, {4, L"040111"}}},
        {2, {{1, L"Ben Cole"}, {2, L"+4930222"}}},
        {3, {{1, L"Carl Dahl"}, {2, L"+4930333"}}},
    };
    EXPECT_EQ(PhoneMemory(contentsFile_), memory);
    EXPECT_EQ(Text(Descendant(editor, IDC_PB_ME)), L"ME (3)");
    Click(Control(editor, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(editor) && IsWindowVisible(main_); }, kWindowMs));
}

} // namespace
