// Phone probing: opening the port link for an operation and making sure the phone answers,
// before every read, write, send and GPRS operation and at the first connection.
//
//   OpenPhonePort      port log as the settings say, the port name, the abort event, open
//   CheckPhoneAlive    OpenPhonePort; ATV1 and ATE0, each "OK" within 2000 ms; while the
//                      engine asks to identify the phone, ReadFirmwareVersion
//   ReadFirmwareVersion   AT+CGMR, "OK" within 3000 ms
//   SelectSim          AT+WTEST=10,0 (SIM 1) or AT+WTEST=10,1 (SIM 2), "OK" or "0" within
//                      3000 ms; then ATV1, "OK" within 2000 ms
//
// ATV1 asks for verbose result codes and ATE0 turns the echo off: the record commands rely on
// replies in that form. Each step runs only when the one before it returned 0; the first failure
// code is returned (kResultNoReply, kResultAborted, kResultPortServerFailed or the server's
// code). CheckPhoneAlive leaves the port open: the operation closes it when it ends.
#pragma once

#include "PortLink.h"

#include <windows.h>

#include <string>

// What the engine hands the probe from its own state.
struct PhoneLinkSetup {
    std::wstring portName;
    int logToFile = 0;           // the "LogToFile" setting
    HANDLE abortEvent = nullptr; // the engine's, not owned
};

// SIM choices of the dial profile.
constexpr int kSimChoice1 = 1;
constexpr int kSimChoice2 = 2;

int OpenPhonePort(CPortLink& link, const PhoneLinkSetup& setup);
// identify: the engine's identify flag, set at start and whenever the phone was lost.
int CheckPhoneAlive(CPortLink& link, const PhoneLinkSetup& setup, int identify);
int ReadFirmwareVersion(CPortLink& link);
// Any choice other than kSimChoice1 and kSimChoice2 sends only ATV1.
int SelectSim(CPortLink& link, int simChoice);
