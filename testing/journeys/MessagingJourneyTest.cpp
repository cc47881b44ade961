// The journey of a message: the phone book read, two contacts picked from it in the sender, one
// from the phone's memory and one from SIM1, and a message of two parts sent to both.
#include "JourneyFixture.h"

namespace {

using MessagingJourney = JourneyTest;

// A message too long for one SMS in the GSM alphabet.
const std::wstring kLongMessage =
    L"Dinner on Friday at 8 at Bella Napoli, table for 6 under my name. Bring the photos from "
    L"the trip and the charger you borrowed in May. Call me if you are late, I will wait at "
    L"the bar.";

TEST_F(MessagingJourney, SendsOneMessageToTwoContactsPickedFromThePhoneBook) {
    // The expected names and numbers come from the simulator's contents before the program changes
    // anything.
    const CSimPhone phone = PhoneContents(contentsFile_);
    // Reading the whole phone book once comes before the SMS page, whose picker lists its
    // contacts.
    OpenPage(kPhoneBookPage, true);
    CloseEditor();
    OpenPage(kSmsPage, false);
    RunCommandOf(SmsPart(IDC_SMS_GRID_ME), ID_SMS_SEND);
    HWND sender = WaitForWindow(L"Create SMS");
    ASSERT_NE(sender, nullptr);

    Click(Control(sender, IDC_SENDER_PICK));
    HWND picker = WaitForWindow(L"Select Contact");
    ASSERT_NE(picker, nullptr);
    HWND grid = Control(picker, IDC_PICKER_GRID);
    HWND picked = Control(picker, IDC_PICKER_RECIPIENTS);
    // The first row clicked and two rows down selects the third contact, the one memory[2] names
    // below.
    ClickFirstRow(grid, kFirstColumnX);
    Down(grid, 2);
    Click(Control(picker, IDC_PICKER_ADD));
    ASSERT_TRUE(WaitUntil([&] { return !Text(picked).empty(); }, kWindowMs));
    // Item 1 of the storages list shows SIM1's contacts in the same grid; three rows down from its
    // first row is sim1[3].
    SelectListBoxItem(Control(picker, IDC_PICKER_STORAGES), 1);
    ClickFirstRow(grid, kFirstColumnX);
    Down(grid, 3);
    Click(Control(picker, IDC_PICKER_ADD));
    // The second contact added is joined to the first with " ; ", so this text shows that both
    // were taken.
    ASSERT_TRUE(
        WaitUntil([&] { return Text(picked).find(L" ; ") != std::wstring::npos; }, kWindowMs));
    SaveScreenshot(picker, Screenshot(L"journey-sms-picker.png"));
    Click(Control(picker, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(picker); }, kWindowMs));
    const Rows memory = NamesAndNumbers(phone.Storage(kStoragePbMe));
    const Rows sim1 = NamesAndNumbers(phone.Storage(kStoragePbSim1));
    const std::wstring numbers[] = {memory[2][1], sim1[3][1]};
    // Recipients read "number [name]", joined by " ; " in the order they were added.
    EXPECT_EQ(Text(Control(sender, IDC_SENDER_RECIPIENTS)),
              numbers[0] + L" [" + memory[2][0] + L"] ; " + numbers[1] + L" [" + sim1[3][0] +
                  L"]");

    TypeText(Control(sender, IDC_SENDER_MESSAGE), kLongMessage);
    // The text is too long for one SMS in the GSM alphabet, so the counter must reach two parts.
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Text(Control(sender, IDC_SENDER_COUNTER)).find(L"(2 SMS)") !=
                   std::wstring::npos;
        },
        kWindowMs))
        << Text(Control(sender, IDC_SENDER_COUNTER));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return IsToolBarButtonEnabled(Control(sender, IDC_SENDER_TOOLBAR), ID_SMSSENDER_SEND);
        },
        kWindowMs));
    SaveScreenshot(sender, Screenshot(L"journey-sms-sender.png"));
    ASSERT_TRUE(ClickToolBarButton(Control(sender, IDC_SENDER_TOOLBAR), ID_SMSSENDER_SEND));
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);

    // The simulator records one sent message per recipient, in the order picked, each with the
    // whole text and both parts sent.
    const std::vector<SimSentSms_s> sent = PhoneContents(contentsFile_).SentSms();
    ASSERT_EQ(sent.size(), 2u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].number, numbers[i]);
        EXPECT_EQ(sent[i].slot, 1);
        EXPECT_EQ(sent[i].coding, 0) << "the GSM alphabet";
        EXPECT_EQ(sent[i].text, kLongMessage);
    }
    ClickCloseBox(sender);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(sender); }, kWindowMs));
    CloseEditor();
}

} // namespace
