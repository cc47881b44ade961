// The test mode's connection kept as Windows keeps a dial-up connection: past the component and
// the program that made it, until someone hangs it up. It lies in the test mode's own registry key
// (HobrineCodes.h), where a component of a later run of the program in the same test finds it;
// outside the test mode nothing is kept.
#pragma once

#include <optional>
#include <string>

struct KeptConnection {
    std::wstring entry;
    // The phone's port that the dial holds; empty when it holds none.
    std::wstring port;
    // The other side ended it: it is listed, and holds the port, until it is hung up.
    bool dropped = false;
};

std::optional<KeptConnection> ReadKeptConnection();
void KeepConnection(const KeptConnection& connection);
void ForgetKeptConnection();
