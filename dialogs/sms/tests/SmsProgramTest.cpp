// The SMS page, the SMS sender and the contact picker of Tavik.exe as a user meets them, against
// the console phone simulator; what the phone was asked to send is read from the simulator's
// contents file.
#include "EditorProgramFixture.h"
#include "SmsIds.h"

namespace {

constexpr int kGridRows = 1; // the title row
// What the SMS grids show of each message.
const std::vector<ShownField_s> kSmsFields = {
    {L"Number", 1}, {L"Date", 2}, {L"Time", 3}, {L"Message", 4}};

class SmsProgramTest : public EditorProgramTest {
protected:
    explicit SmsProgramTest(std::vector<std::wstring> options = {})
        : EditorProgramTest(std::move(options)) {}

    // Opens the SMS page and answers its load-all question.
    void OpenSmsPage(bool loadAll) {
        editor_ = OpenEditor(IDC_MAIN_SMS);
        ASSERT_NE(editor_, nullptr);
        HWND question = WaitForWindow(L"Question");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(QuestionText(question), L"Load all SMS from mobile?");
        Click(Control(question, loadAll ? IDC_PROMPT_YES : IDC_PROMPT_NO));
        if (loadAll) {
            EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
        }
    }
    // The phone book read into the program, so that contacts can be picked.
    void ReadPhoneBook() {
        OpenPhoneBook(IDC_PROMPT_YES);
        ASSERT_NE(editor_, nullptr);
        CloseEditor();
    }
    // The SMS page's control; the editor window's other pages use some of the same ids.
    HWND SmsPart(int id) { return Descendant(GetParent(Part(IDC_SMS_ME)), id); }
    void RunSmsCommand(int command) {
        ASSERT_TRUE(ClickToolBarButton(SmsPart(IDC_EDITOR_TOOLBAR), command)) << command;
    }
    std::vector<std::wstring> BoxCaptions() {
        return {Text(SmsPart(IDC_SMS_INBOX)), Text(SmsPart(IDC_SMS_SENTBOX)),
                Text(SmsPart(IDC_SMS_DRAFTBOX))};
    }
    std::vector<std::wstring> StorageCaptions() {
        return {Text(SmsPart(IDC_SMS_ME)), Text(SmsPart(IDC_SMS_SIM1)), Text(SmsPart(IDC_SMS_SIM2))};
    }
    HWND ShownGrid() {
        for (int id : {IDC_SMS_GRID_ME, IDC_SMS_GRID_SIM1, IDC_SMS_GRID_SIM2}) {
            if (IsShown(SmsPart(id))) {
                return SmsPart(id);
            }
        }
        return nullptr;
    }
    HWND OpenSender() {
        RunSmsCommand(ID_SMS_SEND);
        HWND sender = WaitForWindow(L"Create SMS");
        EXPECT_NE(sender, nullptr);
        return sender;
    }
    // The SIMs the sender offers, once it has asked the phone.
    std::vector<std::wstring> OfferedSims(HWND sender) {
        std::vector<std::wstring> sims;
        WaitUntil(
            [&] {
                sims = ComboBoxItems(Control(sender, IDC_SENDER_SIM));
                return !sims.empty();
            },
            kWindowMs);
        return sims;
    }
    // Closes the sender; a changed message is given up when the question asks.
    void CloseSender(HWND sender, bool asks) {
        ClickCloseBox(sender);
        if (asks) {
            HWND question = WaitForWindow(L"Question");
            ASSERT_NE(question, nullptr);
            Click(Control(question, IDC_PROMPT_YES));
        }
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(sender); }, kWindowMs));
    }
    bool IsSendEnabled(HWND sender) {
        return IsToolBarButtonEnabled(Control(sender, IDC_SENDER_TOOLBAR), ID_SMSSENDER_SEND);
    }
    // Types the message on where the caret is, the message box clicked into first where the
    // keyboard is elsewhere, and waits for the counter to show it.
    void TypeMessage(HWND sender, const std::wstring& text, const std::wstring& counter) {
        HWND message = Control(sender, IDC_SENDER_MESSAGE);
        if (!WaitForKeyboard(message, 0)) {
            ASSERT_TRUE(Click(message));
            ASSERT_TRUE(WaitForKeyboard(message, kWindowMs)) << "the click left it elsewhere";
        }
        TypeCharacters(message, text);
        EXPECT_TRUE(WaitUntil([&] { return Text(Control(sender, IDC_SENDER_COUNTER)) == counter; },
                              kWindowMs))
            << Text(Control(sender, IDC_SENDER_COUNTER));
    }
    // Picks the first data row of the picker's grid and adds it, then the second.
    void PickFirstTwoContacts(HWND sender) {
        Click(Control(sender, IDC_SENDER_PICK));
        HWND picker = WaitForWindow(L"Select Contact");
        ASSERT_NE(picker, nullptr);
        SaveScreenshot(picker, Screenshot(L"sms-contact-picker.png"));
        HWND grid = Control(picker, IDC_PICKER_GRID);
        HWND recipients = Control(picker, IDC_PICKER_RECIPIENTS);
        ClickFirstRow(grid, kFirstColumnX);
        Click(Control(picker, IDC_PICKER_ADD));
        ASSERT_TRUE(WaitUntil([&] { return !Text(recipients).empty(); }, kWindowMs));
        // The click on Add took the keyboard from the grid: the user clicks into it again.
        ClickFirstRow(grid, kFirstColumnX);
        Down(grid, 1);
        Click(Control(picker, IDC_PICKER_ADD));
        ASSERT_TRUE(
            WaitUntil([&] { return Text(recipients).find(L" ; ") != std::wstring::npos; },
                      kWindowMs));
        Click(Control(picker, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(picker); }, kWindowMs));
    }
};

// The page reads the three storages and shows each box with its count; a data file keeps all
// three; a message to two contacts picked from the phone book reaches the phone as two series
// in UCS-2; a changed message that was not sent is given up only after a question.
TEST_F(SmsProgramTest, ReadKeepSendAndAskBeforeDiscarding) {
    ReadPhoneBook();
    OpenSmsPage(true);
    const CSimPhone phone = PhoneContents(contentsFile_);
    EXPECT_EQ(StorageCaptions(),
              (std::vector<std::wstring>{L"ME (6)", L"SIM1 (3)", L"SIM2 (2)"}));
    EXPECT_EQ(BoxCaptions(),
              (std::vector<std::wstring>{L"Inbox (1/2)", L"Sent box (2)", L"Draft box (1)"}));
    // The picture first: copying selects every row.
    SaveScreenshot(editor_, Screenshot(L"sms-page.png"));
    // The phone's memory holds three received messages, two sent ones and a draft.
    const CSimStorage& memory = phone.Storage(kStorageSmsMe);
    EXPECT_EQ(ShownFields(CopyAll(ShownGrid()), kSmsFields),
              StoredFields(memory, kSmsFields, {1, 2, 3}))
        << "the inbox";
    Click(SmsPart(IDC_SMS_SENTBOX));
    // The box's messages are in the grid once its button has been handled, before the copy's
    // steps, which come after it: one copy.
    EXPECT_EQ(ShownFields(CopyAll(ShownGrid()), kSmsFields),
              StoredFields(memory, kSmsFields, {4, 5}))
        << "the sent box";
    Click(SmsPart(IDC_SMS_SIM1));
    EXPECT_TRUE(WaitUntil([&] { return IsShown(SmsPart(IDC_SMS_GRID_SIM1)); }, kWindowMs));
    EXPECT_EQ(BoxCaptions(),
              (std::vector<std::wstring>{L"Inbox (1/0)", L"Sent box (1)", L"Draft box (1)"}));
    const Rows sim1SentBox = CopyAll(ShownGrid());
    EXPECT_EQ(ShownFields(sim1SentBox, kSmsFields),
              StoredFields(phone.Storage(kStorageSmsSim1), kSmsFields, {2}));

    // Kept in a data file, SIM1's sent message deleted, and all three storages read back.
    const std::filesystem::path dataFile = ScratchFile(L"sms.qzd");
    RunSmsCommand(ID_SMS_EXPORT);
    ChooseFile(dataFile, 1);
    FinishOperation();
    HWND sim1 = SmsPart(IDC_SMS_GRID_SIM1);
    // The one message chosen, and deleted as one row: the record menu offers no deletion of a
    // selection for a single record.
    FocusFirstCell(sim1);
    PickRecordMenuItem(sim1, ID_RECORD_DELETE_ROW);
    ASSERT_GE(sim1SentBox[1].size(), 2u);
    AnswerMessageBox(WaitForMessageBox(program_.Id(), kWindowMs),
                     L"Confirm delete 1:\"" + sim1SentBox[1][1] + L"\"?", IDYES);
    EXPECT_TRUE(WaitUntil([&] { return Text(SmsPart(IDC_SMS_SIM1)) == L"SIM1 (2)"; }, kWindowMs));
    EXPECT_EQ(Text(SmsPart(IDC_SMS_SENTBOX)), L"Sent box (0)");
    RunSmsCommand(ID_SMS_IMPORT);
    ChooseFile(dataFile, 1);
    FinishOperation();
    EXPECT_EQ(StorageCaptions(),
              (std::vector<std::wstring>{L"ME (6)", L"SIM1 (3)", L"SIM2 (2)"}));
    EXPECT_EQ(CopyAll(ShownGrid()), sim1SentBox);
    std::error_code ignored;
    std::filesystem::remove(dataFile, ignored);

    // Two contacts picked, a message in UCS-2 sent through SIM 2.
    HWND sender = OpenSender();
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(OfferedSims(sender), (std::vector<std::wstring>{L"SIM 1", L"SIM 2"}));
    EXPECT_EQ(Text(Control(sender, IDC_SENDER_COUNTER)), L"0/160(0 SMS)");
    EXPECT_FALSE(IsSendEnabled(sender)) << "no recipient yet";
    PickFirstTwoContacts(sender);
    const Rows contacts = NamesAndNumbers(phone.Storage(kStoragePbMe));
    EXPECT_EQ(Text(Control(sender, IDC_SENDER_RECIPIENTS)),
              contacts[0][1] + L" [" + contacts[0][0] + L"] ; " + contacts[1][1] + L" [" +
                  contacts[1][0] + L"]");
    const std::wstring message = L"\u660E\u5929\u89C1 at 7 \u20AC";
    TypeMessage(sender, message, L"10/60(1 SMS)");
    HWND sims = Control(sender, IDC_SENDER_SIM);
    EXPECT_TRUE(ChooseComboBoxItem(sims, L"SIM 2"));
    EXPECT_TRUE(WaitUntil([&] { return IsSendEnabled(sender); }, kWindowMs));
    SaveScreenshot(sender, Screenshot(L"sms-sender.png"));
    ASSERT_TRUE(ClickToolBarButton(Control(sender, IDC_SENDER_TOOLBAR), ID_SMSSENDER_SEND));
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    const std::vector<SimSentSms_s> sent = PhoneContents(contentsFile_).SentSms();
    ASSERT_EQ(sent.size(), 2u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].number, contacts[i][1]);
        EXPECT_EQ(sent[i].slot, 2);
        EXPECT_EQ(sent[i].coding, 2);
        EXPECT_EQ(sent[i].text, message);
    }

    // Changed after it was sent, the message is given up only on Yes; No keeps the window.
    TypeMessage(sender, L"!", L"11/59(1 SMS)");
    ClickCloseBox(sender);
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(QuestionText(question),
              L"SMS has been modified without sending out. If you want to discard this draft.");
    Click(Control(question, IDC_PROMPT_NO));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(question); }, kWindowMs));
    EXPECT_TRUE(IsWindow(sender));
    CloseSender(sender, true);
    CloseEditor();
}

// A phone with only SIM2 offers only SIM 2.
class OnlySim2Test : public SmsProgramTest {
protected:
    OnlySim2Test() : SmsProgramTest({L"--no-sim", L"1"}) {}
};

// Whether the screen shows more than one colour down the middle of the window: a scroll bar's
// arrows and track do, a strip that nothing drew does not.
bool ShowsADrawing(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    const int middle = (place.left + place.right) / 2;
    HDC screen = GetDC(nullptr);
    const COLORREF top = GetPixel(screen, middle, place.top);
    bool drawn = false;
    for (int y = place.top + 1; y < place.bottom && !drawn; ++y) {
        drawn = GetPixel(screen, middle, y) != top;
    }
    ReleaseDC(nullptr, screen);
    return drawn;
}

TEST_F(OnlySim2Test, OffersOnlySim2) {
    OpenSmsPage(false);
    HWND sender = OpenSender();
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(OfferedSims(sender), std::vector<std::wstring>{L"SIM 2"});
    // The sender is repainted after its query of the SIMs; the message box's scroll bar, with
    // nothing to scroll yet, is still drawn.
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(Control(editor_, IDOK)); }, kWindowMs));
    HWND bar = FindWindowExW(Control(sender, IDC_SENDER_MESSAGE), nullptr, L"SCROLLBAR", nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return ShowsADrawing(bar); }, kWindowMs))
        << "the message box's scroll bar is a blank strip";
    CloseSender(sender, false);
    CloseEditor();
}

// Without a SIM nothing can be sent, whatever is typed.
class NoSimTest : public SmsProgramTest {
protected:
    NoSimTest() : SmsProgramTest({L"--no-sim", L"1", L"--no-sim", L"2"}) {}
};

TEST_F(NoSimTest, SendStaysDisabled) {
    OpenSmsPage(false);
    HWND sender = OpenSender();
    ASSERT_NE(sender, nullptr);
    TypeText(Control(sender, IDC_SENDER_RECIPIENTS), L"+4930123456");
    TypeMessage(sender, L"Hello", L"5/155(1 SMS)");
    // The query of the SIMs has ended when the user interface is enabled again.
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(Control(editor_, IDOK)); }, kWindowMs));
    EXPECT_TRUE(ComboBoxItems(Control(sender, IDC_SENDER_SIM)).empty());
    EXPECT_FALSE(IsSendEnabled(sender));
    CloseSender(sender, true);
    CloseEditor();
}

// A phone without SIM2.
class NoSim2Test : public SmsProgramTest {
protected:
    NoSim2Test() : SmsProgramTest({L"--no-sim", L"2"}) {}
};

// Writing the page's SIM2, emptied so that the phone's SIM2 is to be cleared, tells that SIM2 is
// missing and ends as an error, as the phone book's write does: nothing was done.
TEST_F(NoSim2Test, WritingSim2SaysItIsMissingAndFails) {
    OpenSmsPage(false);
    Click(SmsPart(IDC_SMS_SIM2));
    ASSERT_TRUE(WaitUntil([&] { return IsShown(SmsPart(IDC_SMS_GRID_SIM2)); }, kWindowMs));
    RunSmsCommand(ID_SMS_WRITE);
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(QuestionText(question), L"No SMS SIM2 data.\r\nClear data in Mobile?");
    Click(Control(question, IDC_PROMPT_YES));

    const std::wstring log = FinishOperation();
    EXPECT_NE(log.find(L"No SIM2 detected"), std::wstring::npos)
        << std::string(log.begin(), log.end());
    EXPECT_NE(log.find(L"Process Error"), std::wstring::npos)
        << std::string(log.begin(), log.end());
    EXPECT_EQ(log.find(L"Process Success"), std::wstring::npos);
    CloseEditor();
}

// The phone answers SMS commands slowly, so that the sender's worker (the query of the SIMs, a
// send) still runs while the user answers a question or types, and the phone is plugged in
// again meanwhile.
class SlowSmsTest : public SmsProgramTest {
protected:
    SlowSmsTest() : SmsProgramTest({L"--delay", L"1000:AT+WCUSTC=\"SMS\""}) {}

    // The notice the main window passes on to its windows as a connection.
    void PlugThePhoneIn() {
        AddUsbDevice(kPhoneDevice, phone_.PortName());
        NotifyDeviceChange(main_, DBT_DEVICEARRIVAL, kPhoneDevice);
    }
    // The sender has started to ask the phone for its SIMs: it offers none meanwhile.
    void WaitForSimQuery(HWND sender) {
        ASSERT_TRUE(WaitUntil([&] { return ComboBoxItems(Control(sender, IDC_SENDER_SIM)).empty(); },
                              kWindowMs));
    }
    HWND OpenSenderWithRecipient() {
        HWND sender = OpenSender();
        if (sender == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(OfferedSims(sender), (std::vector<std::wstring>{L"SIM 1", L"SIM 2"}));
        TypeText(Control(sender, IDC_SENDER_RECIPIENTS), kRecipient);
        return sender;
    }
    std::vector<SimSentSms_s> SentSms() { return PhoneContents(contentsFile_).SentSms(); }

    static constexpr wchar_t kPhoneDevice[] = L"VID_1F9E&PID_0A01\\TavikSmsTest";
    static constexpr wchar_t kRecipient[] = L"+4930123456";
};

// The phone is plugged in again while a question of the sender is open, which starts the query
// of the SIMs: Yes to "Send empty SMS?" sends the message through the SIM chosen before, once the
// query has ended; Yes to discarding the draft closes the window once the query has ended, and
// the sender opens and closes again as new.
TEST_F(SlowSmsTest, AnswersToQuestionsWaitForTheQueryAConnectionStarts) {
    OpenSmsPage(false);
    HWND sender = OpenSenderWithRecipient();
    ASSERT_NE(sender, nullptr);
    ASSERT_TRUE(ChooseComboBoxItem(Control(sender, IDC_SENDER_SIM), L"SIM 2"));
    ASSERT_TRUE(WaitUntil([&] { return IsSendEnabled(sender); }, kWindowMs));
    ASSERT_TRUE(ClickToolBarButton(Control(sender, IDC_SENDER_TOOLBAR), ID_SMSSENDER_SEND));
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(QuestionText(question), L"Send empty SMS?");
    PlugThePhoneIn();
    WaitForSimQuery(sender);
    Click(Control(question, IDC_PROMPT_YES));
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    const std::vector<SimSentSms_s> sent = SentSms();
    ASSERT_EQ(sent.size(), 1u) << "the empty message went out";
    EXPECT_EQ(sent[0].number, kRecipient);
    EXPECT_EQ(sent[0].slot, 2);
    EXPECT_EQ(sent[0].text, L"");

    TypeMessage(sender, L"Hi", L"2/158(1 SMS)");
    ASSERT_TRUE(WaitUntil([&] { return IsSendEnabled(sender); }, kWindowMs)) << "the send ended";
    ClickCloseBox(sender);
    question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr);
    PlugThePhoneIn();
    WaitForSimQuery(sender);
    Click(Control(question, IDC_PROMPT_YES));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(sender); }, kWindowMs));
    WaitUntilIdle();
    sender = OpenSender();
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(OfferedSims(sender), (std::vector<std::wstring>{L"SIM 1", L"SIM 2"}))
        << "the sender asks the phone again";
    CloseSender(sender, false);
    CloseEditor();
}

// While a message goes out the phone is plugged in again and the user types on: the SIMs stay
// offered and are asked for again once the send's report is closed, and the text typed
// meanwhile is not given up without the question.
TEST_F(SlowSmsTest, ConnectionAndTypingWhileAMessageGoesOut) {
    OpenSmsPage(false);
    HWND sender = OpenSenderWithRecipient();
    ASSERT_NE(sender, nullptr);
    TypeMessage(sender, L"Hello", L"5/155(1 SMS)");
    ASSERT_TRUE(WaitUntil([&] { return IsSendEnabled(sender); }, kWindowMs));
    ASSERT_TRUE(ClickToolBarButton(Control(sender, IDC_SENDER_TOOLBAR), ID_SMSSENDER_SEND));
    HWND progress = WaitForWindow(progressTitle_);
    ASSERT_NE(progress, nullptr);
    PlugThePhoneIn();
    // The send's report lies over nearly all of the sender: the user clicks into the sender where
    // it is in sight, which brings it to the front, then into the message box, types on, and
    // brings the report back to the front (as from the task bar) to read it.
    ASSERT_TRUE(Click(sender));
    HWND message = Control(sender, IDC_SENDER_MESSAGE);
    ASSERT_TRUE(Click(message));
    ASSERT_TRUE(WaitForKeyboard(message, kWindowMs)) << "the click left the keyboard elsewhere";
    TypeMessage(sender, L"!", L"6/154(1 SMS)");
    ASSERT_TRUE(BringToFront(progress, kWindowMs));
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    const std::vector<SimSentSms_s> sent = SentSms();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, L"Hello");

    // With the report closed the phone is asked for its SIMs.
    WaitForSimQuery(sender);
    EXPECT_EQ(OfferedSims(sender), (std::vector<std::wstring>{L"SIM 1", L"SIM 2"}));
    EXPECT_TRUE(WaitUntil([&] { return IsSendEnabled(sender); }, kWindowMs))
        << "a SIM is offered again";
    ClickCloseBox(sender);
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr) << "\"!\" was not sent";
    EXPECT_EQ(QuestionText(question),
              L"SMS has been modified without sending out. If you want to discard this draft.");
    Click(Control(question, IDC_PROMPT_YES));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(sender); }, kWindowMs));
    CloseEditor();
}

} // namespace
