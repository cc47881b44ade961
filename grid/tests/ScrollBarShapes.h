// Window sizes given against a grid's full size (its rows' and columns' extent), each with the
// scroll bars a grid in such a window shows: the cases of the tests that a grid ends with the
// bars it needs, whichever it had before.
#pragma once

#include <windows.h>

#include <vector>

struct ScrollBarShape {
    const char* name;
    int widthOver;
    int heightOver;
    bool vertical;
    bool horizontal;
};

inline std::vector<ScrollBarShape> ScrollBarShapes() {
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    return {
        {"room for everything: no bar", 20, 20, false, false},
        {"too low: the vertical bar only", 20 + bar, -40, true, false},
        {"too narrow: the horizontal bar only", -40, 20 + bar, false, true},
        {"too small: both bars", -40, -40, true, true},
        {"too low, and the vertical bar leaves it too narrow: both bars", bar / 2, -40, true,
         true},
    };
}
