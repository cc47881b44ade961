// The command lines the simulated phone heard, as the engine tests compare them.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// What every operation first sends: the check that the phone answers, with its echo off.
inline const Lines kAliveCheck = {"ATV1", "ATE0"};

// The parts one after the other.
inline Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The commands that start with the prefix, in order.
inline Lines StartingWith(const Lines& commands, const std::string& prefix) {
    Lines found;
    for (const std::string& command : commands) {
        if (command.rfind(prefix, 0) == 0) {
            found.push_back(command);
        }
    }
    return found;
}
