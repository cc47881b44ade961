// The user-interface texts the engine shows, by string id, all in one place. The texts
// themselves come from the language component in the user's language.
#pragma once

// No report: a message or an operation title left out where a table has a place for one.
constexpr int kNoMessage = 0;
constexpr int kNoTitle = 0;

// ---- Operation titles --------------------------------------------------------------------------

constexpr int kStrReadCalendar = 17;  // "Read Calendar"
constexpr int kStrReadTodo = 18;      // "Read To-Do List"
constexpr int kStrReadNotepad = 19;   // "Read Notepad"
constexpr int kStrWriteCalendar = 20; // "Write Calendar"
constexpr int kStrWriteTodo = 21;     // "Write To-Do List"
constexpr int kStrWriteNotepad = 22;  // "Write Notepad"
constexpr int kStrSaveCalendar = 23;
constexpr int kStrSaveTodo = 24;
constexpr int kStrSaveNotepad = 25;
constexpr int kStrLoadCalendar = 26;
constexpr int kStrLoadTodo = 27;
constexpr int kStrLoadNotepad = 28;
constexpr int kStrReadPbMe = 185;       // "Read Phone Book from ME"
constexpr int kStrReadPbSim1 = 186;     // "Read Phone Book from SIM1"
constexpr int kStrReadPbSim2 = 187;     // "Read Phone Book from SIM2"
constexpr int kStrReadSmsMe = 188;      // "Read SMS from ME"
constexpr int kStrReadSmsSim1 = 189;    // "Read SMS from SIM1"
constexpr int kStrReadSmsSim2 = 190;    // "Read SMS from SIM2"
constexpr int kStrReadChMissed = 191;   // "Read Missed Call History"
constexpr int kStrReadChReceived = 192; // "Read Received Call History"
constexpr int kStrReadChDialed = 193;   // "Read Dialed Call History"
constexpr int kStrWritePbMe = 194;      // "Write Phone Book to ME"
constexpr int kStrWritePbSim1 = 195;    // "Write Phone Book to SIM1"
constexpr int kStrWritePbSim2 = 196;    // "Write Phone Book to SIM2"
constexpr int kStrWriteSmsMe = 197;     // "Write SMS to ME"
constexpr int kStrWriteSmsSim1 = 198;   // "Write SMS to SIM1"
constexpr int kStrWriteSmsSim2 = 199;   // "Write SMS to SIM2"
constexpr int kStrSendSms = 203;        // "Send SMS through Mobile"
constexpr int kStrSavePbMe = 209;       // "Save ME Phone Book"
constexpr int kStrSavePbSim1 = 210;
constexpr int kStrSavePbSim2 = 211;
constexpr int kStrSaveSmsMe = 212; // "Save ME SMS"
constexpr int kStrSaveSmsSim1 = 213;
constexpr int kStrSaveSmsSim2 = 214;
constexpr int kStrSaveChMissed = 215;
constexpr int kStrSaveChReceived = 216;
constexpr int kStrSaveChDialed = 217;
constexpr int kStrLoadPbMe = 218; // "Load ME Phone Book"
constexpr int kStrLoadPbSim1 = 219;
constexpr int kStrLoadPbSim2 = 220;
constexpr int kStrLoadSmsMe = 221; // "Load ME SMS"
constexpr int kStrLoadSmsSim1 = 222;
constexpr int kStrLoadSmsSim2 = 223;
constexpr int kStrLoadChMissed = 224;
constexpr int kStrLoadChReceived = 225;
constexpr int kStrLoadChDialed = 226;

// The call-history writer's titles.
constexpr int kStrWriteChMissed = 200;   // "Write Missed Call History"
constexpr int kStrWriteChReceived = 201; // "Write Received Call History"
constexpr int kStrWriteChDialed = 202;   // "Write Dialed Call History"

// ---- Steps -------------------------------------------------------------------------------------

constexpr int kStrReadingRecord = 300;  // "Reading record"
constexpr int kStrErasingRecords = 301; // "Erasing old record"
constexpr int kStrWritingRecords = 302; // "Writing record"
constexpr int kStrUpdatingRecord = 304;
constexpr int kStrSendingSms = 305; // "Sending SMS"

// ---- Warnings, questions and messages ----------------------------------------------------------

// The progress window's warning line during every write.
constexpr int kStrWriteWarning = 243; // "Warning!! Do not remove USB cable or battery. ..."
constexpr int kStrWrongPhoneFormat = 458;
constexpr int kStrUseSeparators = 459;
constexpr int kStrWriteRuleQuestion = 474;  // "Please select the process rule to the existed..."
constexpr int kStrDatabaseError = 3002;     // "Tavik database error."
constexpr int kStrUsbConnectionLost = 3007; // "Mobile USB connection lost"
// The storage is absent.
constexpr int kStrNoSim1 = 4000; // "No SIM1 detected"
constexpr int kStrNoSim2 = 4001; // "No SIM2 detected"
// The storage holds nothing.
constexpr int kStrNoDataSim1 = 4002; // "No data record in SIM1"
constexpr int kStrNoDataSim2 = 4003; // "No data record in SIM2"
constexpr int kStrNoDataMe = 4004;   // "No data record in ME"
// The storage has no room left.
constexpr int kStrMobileStorageFull = 4005; // "Mobile storage is full"
constexpr int kStrSim1Full = 4006;          // "SIM1 is full"
constexpr int kStrSim2Full = 4007;          // "SIM2 is full"
// A record holds a value that would change its write command; %d the record's place in the
// list, %s the field's name.
constexpr int kStrUnsafeValueAt = 4100;
// The CSV file holds no header naming a column of the list (kResultCsvNoKnownColumns).
constexpr int kStrCsvNoKnownColumns = 4101;
// "%s" the CSV file's columns that no field of the list has (kResultCsvUnknownColumns).
constexpr int kStrCsvUnknownColumns = 4140;
// "%s" the list's first column, which the CSV file lacks (kResultCsvNoKeyColumn).
constexpr int kStrCsvNoKeyColumn = 4141;
// "The saved dial-up password can no longer be read on this computer. ..."
constexpr int kStrDialPasswordUnreadable = 4102;
// A data file that cannot be decoded, or whose document is not a record document.
constexpr int kStrDataFileUnreadable = 4103;
// "%s" the data file's name: the file cannot be decoded into a record document, or is larger than
// any phone's records could make it.
constexpr int kStrDataFileUnreadableNamed = 4130;
// "%s" the data file's name: it holds no record of the editor's kind (kResultNoRecordsOfKind).
constexpr int kStrDataFileOfOtherKind = 4131;
// The phone answered a record index that does not follow the one before, or a record count that
// does not fit its storage, or a read with another record than the one asked for.
constexpr int kStrPhoneAnswerOutOfOrder = 4132;
// None of the records of a write can go to the phone, by the kind's check (kResultNothingWritable):
// what a record of the kind needs; the phone's storage was left as it was.
constexpr int kStrNoContactWritable = 4150;
constexpr int kStrNoSmsWritable = 4151;
constexpr int kStrNoEventWritable = 4152;
constexpr int kStrNoTaskWritable = 4153;
// The phone holds more records than it announced when the read began (kResultReadIncomplete).
constexpr int kStrReadIncomplete = 4155;
// A file could not be read, or written, for a reason of the machine rather than its contents:
// "%s" the file, "%s" the system's text for the reason ("There is not enough space on the disk.").
constexpr int kStrFileNotReadable = 4143;
constexpr int kStrFileNotWritable = 4144;
// "%s" the data file's name: coded, it would not have opened again (kResultDataFileNotReadBack).
constexpr int kStrDataFileNotReadBack = 4142;
