// While an object of this lives, the system refuses to protect anything for the current user
// (ProtectForCurrentUser gives empty data), as a system without a loaded user profile does.
#pragma once

#include "UserProtectedText.h"

#include <string>
#include <vector>

class ProtectionRefused {
public:
    ProtectionRefused()
        : previous_(SetProtectHook([](const std::wstring&) { return std::vector<BYTE>{}; })) {}
    ~ProtectionRefused() { SetProtectHook(previous_); }
    ProtectionRefused(const ProtectionRefused&) = delete;
    ProtectionRefused& operator=(const ProtectionRefused&) = delete;

private:
    ProtectHook previous_;
};
