// The texts the storage writers show while they write to the phone, by string id.
#pragma once

// The progress window's warning line during every write.
constexpr int kStrWriteWarning = 243; // "Warning!! Do not remove USB cable or battery. ..."
// Steps.
constexpr int kStrErasingRecords = 301; // "Erasing old record"
constexpr int kStrWritingRecords = 302; // "Writing record"
// The storage to write is absent.
constexpr int kStrNoSim1 = 4000; // "No SIM1 detected"
constexpr int kStrNoSim2 = 4001; // "No SIM2 detected"
// The storage has no room left.
constexpr int kStrMobileStorageFull = 4005; // "Mobile storage is full"
constexpr int kStrSim1Full = 4006;          // "SIM1 is full"
constexpr int kStrSim2Full = 4007;          // "SIM2 is full"
