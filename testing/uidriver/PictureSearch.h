// Where a picture shows in a larger one: how the driver finds a button that a program draws
// itself (a caption's close box in a skinned frame) where the user sees it. Pure functions of
// pixels, so that its tests need no screen:
//
//     const std::optional<POINT> corner = FindPicture(captionOnScreen, closeBoxPicture);
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace uidriver {

// A picture's pixels, top row first, one 0x00RRGGBB word each (a fourth byte is ignored).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The top-left corner of the right-most place where the picture shows whole, pixel for pixel, in
// the image; none where it does not show, or where the picture is empty.
std::optional<POINT> FindPicture(const PixelImage& image, const PixelImage& picture);

} // namespace uidriver
