// Reading and writing a file in one piece. A failure gives false and a text for the error: the C
// run-time library's for a missing or too large file ("No such file or directory"), else the
// system's.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

bool ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& bytes, std::wstring& error);

// Writes bytes to a temporary file beside path under a name no other file has, flushes it to the
// disk and only then moves it over path (MoveFileExW, replacing). When anything fails the
// temporary file is removed and the file at path is left exactly as it was.
bool ReplaceWholeFile(const std::wstring& path, std::span<const uint8_t> bytes,
                      std::wstring& error);
