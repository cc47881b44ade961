// Where a real click reaches a window: the part of it that the user sees. The geometry alone, as
// pure functions of rectangles of the screen, so that its tests need no window:
//
//     const std::vector<RECT> parts = UncoveredParts(area, {overlap, toolTip});
//     const std::optional<POINT> point = PointToClick(area, parts);   // the middle where free
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

namespace uidriver {

// The parts of the area that none of the covers lies over, as rectangles that do not overlap.
std::vector<RECT> UncoveredParts(const RECT& area, const std::vector<RECT>& covers);

// The point a user clicks in the area's uncovered parts: the area's middle where a part holds it
// (a button is clicked on its label), else the middle of the largest part; none where no part
// is left.
std::optional<POINT> PointToClick(const RECT& area, const std::vector<RECT>& parts);

} // namespace uidriver
