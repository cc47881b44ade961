// The signed point packed into a mouse message's lParam.
#pragma once

#include <windows.h>

inline POINT PointFromLParam(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

inline LPARAM LParamFromPoint(POINT point) {
    return MAKELPARAM(point.x, point.y);
}
