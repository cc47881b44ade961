// The contents file of the simulated phone: an XML document, UTF-8, such as
//
//   <PhoneSim Firmware="TVK-PS 2.31.07" Sim1="1" Sim2="0">
//     <Storage Name="PB/ME" Capacity="500">
//       <Record Index="1"><Field Id="1">Zoë Brandt</Field><Field
//       Id="2">+4930123456</Field></Record>
//     </Storage>
//     <Storage Name="CH/MISSED" Capacity="20" Fields="0,1,2">
//       <Record><Field Id="2">+4930123456</Field></Record>  <!-- call logs: newest first -->
//     </Storage>
//     <Sent Sim="1" Number="+4930123456" Coding="0">See you at 7</Sent>
//   </PhoneSim>
//
// The SMS the phone was asked to send follow the storages, in the order they were sent; Coding
// is the coding the phone was told (0 GSM 7-bit, 2 UCS-2) and the text as the phone decoded it.
// Storage names are the data-file nodes below "/Tavik/" ("PB/SIM1", "SMS/ME", "CH/DIALED",
// "CLD", "TDL", "NP"). A storage that is not listed has no room. "Fields" narrows the fields the
// phone reports for a storage to some of those the phone database gives it. Record indices run
// from 1 to the capacity; call-log records take their positions in document order. Field values
// are the texts as a user sees them; the phone codes them for the line.
#pragma once

#include "SimPhone.h"

#include <string>

// Loads the contents file into a phone whose storages already have their fields
// (LoadSimDatabase). Everything is checked before anything is kept: false with a message that
// names the place of the first fault, and the phone unchanged.
bool LoadSimContents(const std::wstring& path, CSimPhone& phone, std::wstring& error);

// The phone's contents as a contents file: every storage with room or records, its fields, its
// records by index. LoadSimContents reads it back into an equal phone.
std::wstring FormatSimContents(const CSimPhone& phone);
// Writes FormatSimContents to the file whole (a reader never sees half of it); false with the
// system's text when it cannot.
bool SaveSimContents(const CSimPhone& phone, const std::wstring& path, std::wstring& error);
