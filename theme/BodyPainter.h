// Paints a themed bitmap over an area: the skinned dialog's body and a themed panel's graph.
// The bitmap is stretched over the area or copied unscaled to its top-left corner; pixels of the
// mask colour let the target show through.
#pragma once

#include <windows.h>

#include <optional>

struct BodyLook {
    HBITMAP bitmap = nullptr;
    bool stretch = false;
    std::optional<COLORREF> mask;
    // Fills the area under the bitmap first. Without it an unstretched masked bitmap leaves the
    // rest of the area transparent.
    std::optional<COLORREF> fill;
};

// Paints look over (0, 0, area) of target; nothing without a bitmap.
void PaintBody(HDC target, SIZE area, const BodyLook& look);
