#pragma once

// Result codes of the serial-port server. Every interface method returns S_OK and hands one of
// these back in its last out-parameter; 0 is success.
namespace quorvi {
constexpr long kOk = 0;
constexpr long kStopped = 0x100;                 // an I/O wait was ended by closing the port
constexpr long kWaitFailed = 0x101;              // an I/O wait itself failed
constexpr long kUnknownOption = 0x1100;          // SetPortParam / GetPortParam option
constexpr long kOpenFailed = 0x1200;             // missing, busy or unusable port
constexpr long kCloseFailed = 0x1201;            // the system refused to close the handle
constexpr long kBufferSizesRefused = 0x1202;     // SetupComm
constexpr long kTimeoutsRefused = 0x1203;        // SetCommTimeouts
constexpr long kPropertiesUnavailable = 0x1204;  // GetCommProperties
constexpr long kLineSettingsUnreadable = 0x1205; // GetCommState
constexpr long kLineSettingsRefused = 0x1206;    // SetCommState
constexpr long kNotOpenInIo = 0x1207;            // an I/O step found the port closed
constexpr long kWriteFailed = 0x1208;            // a write failed or was short; see WriteData
constexpr long kReadFailed = 0x1209;             // a read failed; the port closes itself
constexpr long kShortWriteReopenFailed = 0x120B; // a short write, and the port could not reopen
constexpr long kPortNotOpen = 0x1210;            // the caller used a closed port
constexpr long kModemLinesFailed = 0x1212;       // DTR or RTS could not be changed
} // namespace quorvi
