// Which fields each storage of the simulated phone has, from the program's own phone database:
// every field definition that is valid for the storage, with its quoted-printable flag.
#pragma once

#include "SimPhone.h"

#include <string>

// Reads the plain (not coded) database XML at path into the phone's storages. 0 on success,
// else the database loader's result code with a message in error.
int LoadSimDatabase(const std::wstring& path, CSimPhone& phone, std::wstring& error);
