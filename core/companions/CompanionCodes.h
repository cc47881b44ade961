// The fixed result codes of the companion wrappers: a wrapper whose component cannot be created
// answers every call with its code. No component ever returns these.
#pragma once

constexpr int kZentabrelClientFailed = 41473; // 0xA201
constexpr int kPelvarostClientFailed = 41474; // 0xA202
constexpr int kBrellomarClientFailed = 41475; // 0xA203
constexpr int kHobrineClientFailed = 41476;   // 0xA204
