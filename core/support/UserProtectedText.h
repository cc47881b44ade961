// Secrets kept on disk or in the registry, readable only by the same Windows user on the same
// machine (the system's data protection API).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The protected form of the text; empty when the system could not protect it.
std::vector<BYTE> ProtectForCurrentUser(const std::wstring& text);

// The text back from its protected form; false (and an empty text) when the data was not
// protected by this user or is damaged.
bool UnprotectForCurrentUser(const std::vector<BYTE>& data, std::wstring& text);
