// Secrets kept on disk or in the registry, readable only by the same Windows user on the same
// machine (the system's data protection API).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The protected form of the text; empty when the system could not protect it.
std::vector<BYTE> ProtectForCurrentUser(const std::wstring& text);

// The text back from its protected form; false (and an empty text) when the data was not
// protected by this user or is damaged.
bool UnprotectForCurrentUser(const std::vector<BYTE>& data, std::wstring& text);

// Takes the system's place in ProtectForCurrentUser, so that a test can meet a system that refuses
// to protect (no profile loaded for the user, a damaged key store), which it cannot make happen:
// the hook gets the text and returns its protected form, empty for a refusal. An empty hook
// brings back the system. Returns the hook it replaces.
using ProtectHook = std::function<std::vector<BYTE>(const std::wstring& text)>;
ProtectHook SetProtectHook(ProtectHook hook);
