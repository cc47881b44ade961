/*
 * Finds where a small picture shows, pixel for pixel, in a larger one. Columns are tried from the
 * right edge leftwards and, within each, rows from the top down, so the first match is the
 * right-most and, among those, the top-most. Both images are checked whole before any pixel is
 * read.
 */
#include "PictureSearch.h"

namespace uidriver {
namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFF;

bool ShowsAt(const PixelImage& image, const PixelImage& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = &image.pixels[static_cast<size_t>(top + y) * image.width + left];
        const std::uint32_t* wanted = &picture.pixels[static_cast<size_t>(y) * picture.width];
        for (int x = 0; x < picture.width; ++x) {
            // The XOR is nonzero only in bytes that differ; the mask drops the fourth byte.
            if (((row[x] ^ wanted[x]) & kRgb) != 0) {
                return false;
            }
        }
    }
    return true;
}

bool Complete(const PixelImage& image) {
    // Equal size keeps ShowsAt's row indexing inside the vector.
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<size_t>(image.width) * image.height;
}

} // namespace

std::optional<POINT> FindPicture(const PixelImage& image, const PixelImage& picture) {
    if (!Complete(image) || !Complete(picture) || picture.width > image.width ||
        picture.height > image.height) {
        return std::nullopt;
    }
    // With an image 10 wide and a picture 3 wide, left starts at 7, the last column where the
    // picture still fits.
    for (int left = image.width - picture.width; left >= 0; --left) {
        for (int top = 0; top + picture.height <= image.height; ++top) {
            if (ShowsAt(image, picture, left, top)) {
                return POINT{left, top};
            }
        }
    }
    return std::nullopt;
}

} // namespace uidriver
