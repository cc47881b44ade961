// The engine's result codes, all in one place: 0 is success; the serial-port server's own codes
// pass through the phone link unchanged, and the companion wrappers' fixed codes are theirs
// (CompanionCodes.h).
#pragma once

constexpr int kResultSuccess = 0;

// ---- The phone link (CPortLink) and the record commands run over it ------------------------

// The engine's abort event was set while a command waited; an operation passes it on.
constexpr int kResultAborted = 0x100;
// No final token came before the command's time-out.
constexpr int kResultNoReply = 0x1400;
// A value would have changed the command it was to go into (a quote, a comma or any control
// character, DEL included, in a text parameter that is not quoted-printable coded); nothing was
// sent.
constexpr int kResultUnsafeValue = 0x1401;
// The serial-port server object cannot be created, or a call into it failed.
constexpr int kResultPortServerFailed = 0x1500;
// A record command's final token came without a well-formed "AT+WCUSTCR=" reply before it, or
// the phone answered with a status that has no meaning here.
constexpr int kResultBadReply = 0xFFFF;

// The phone's statuses of a record command that are failures, as result codes. 0xE003 is the
// one the progress dialog reports as "Process abort by Mobile.".
constexpr int kResultPhoneAbort = 0xE003;     // status 2
constexpr int kResultPhoneStatus100 = 0xE004; // status 100
constexpr int kResultPhoneStatus101 = 0xE005; // status 101
constexpr int kResultPhoneStatus200 = 0xE006; // status 200
constexpr int kResultPhoneStatus201 = 0xE007; // status 201
constexpr int kResultPhoneBadParam = 0xE008;  // status 3
constexpr int kResultPhoneNotFound = 0xE009;  // status 4
// Status 1: the phone has no such storage (a SIM slot without its SIM). The storage queries of a
// run read it as the storage missing; answered to anything else (a read, a write, a clear), the
// storage went away during the run (a SIM taken out), and the command did nothing.
constexpr int kResultStorageAbsent = 0xE00B;

// ---- The engine's operations -----------------------------------------------------------------

// An operation code or a storage number that the operation does not handle.
constexpr int kResultNotHandled = 0x1100;
// The phone-book or SMS storage to write is missing: the phone refuses to select it or reports
// no room for it (no SIM in the slot), and nothing was written. The port server's code for a
// failed write has the same value.
constexpr int kResultStorageMissing = 0x1208;
// A synchronisation's records do not fit the phone's storage (ME, SIM1, SIM2): each code is the
// id of the storage's full message ("Mobile storage is full", "SIM1 is full", "SIM2 is full").
constexpr int kResultMobileStorageFull = 4005;
constexpr int kResultSim1Full = 4006;
constexpr int kResultSim2Full = 4007;
// The SMS sender: the phone refused to select the SIM's storage, or it has no room (a SIM that is
// not in), so the SMS was not sent. The readers and writers take such a storage as missing.
constexpr int kResultStorageRefused = 0x1006;
// A restore left out the records of storages the phone does not have (a SIM slot without its
// SIM); every other storage was restored.
constexpr int kResultStoragesLeftOut = 0x1009;
// None of the records of a write can go to the phone (each fails its kind's check, such as a
// contact without a phone number): nothing was erased or written.
constexpr int kResultNothingWritable = 0x1010;
// A read found the storage holding more records than the phone announced at its start (one
// arrived during the read, such as an SMS received): the records read are not all there are.
constexpr int kResultReadIncomplete = 0x1011;
// An operation's work stopped on an unexpected error (an exception, such as memory running out);
// the program goes on.
constexpr int kResultOperationFailed = 0x100B;
// The decoded text is not a well-formed database, or the database is not usable (phone
// operations return it while no database is loaded).
constexpr int kResultDatabaseError = 0x1005;

// ---- Files -----------------------------------------------------------------------------------

// The record document cannot be loaded or parsed, or lacks the storage's element.
constexpr int kResultDocumentUnreadable = 0x1001;
// The record document, the data file or the CSV file cannot be written.
constexpr int kResultFileUnwritable = 0x1002;
// A data file just coded would not open again: it does not decode to the document it was coded
// from, or that does not parse. It was not put in place; a file of that name is as it was.
constexpr int kResultDataFileNotReadBack = 0x100E;
// The CSV file cannot be opened for reading, or not read to its end.
constexpr int kResultCsvUnreadable = 0x1003;
// A data file opened in an editor holds no record of the editor's data kind (a file of another
// kind: every data file has the element of every storage); nothing was loaded.
constexpr int kResultNoRecordsOfKind = 0x100A;
// The file has no header, or its header names no visible field of the list: nothing in it can
// be read as records, and an import that took it for an empty list would empty the editor.
constexpr int kResultCsvNoKnownColumns = 0x1007;
// The CSV file's header has columns that no field of the list has: a file of another kind, whose
// values would land in the wrong fields; nothing was imported.
constexpr int kResultCsvUnknownColumns = 0x100C;
// The CSV file's header lacks the list's first column, which tells its records apart; nothing
// was imported.
constexpr int kResultCsvNoKeyColumn = 0x100D;

// ---- SMS -------------------------------------------------------------------------------------

// A recipients text with an entry that is no phone number.
constexpr int kResultBadRecipients = 0xE00A;
// The SMS sender's code for a recipients text that names nobody and for a part the phone did not
// send.
constexpr int kResultSmsNotSent = 0xFFFF;
