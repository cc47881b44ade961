// The arithmetic of the skinned dialog frame: where title, caption buttons, edges, body and
// status area lie for a window size, and how the system's proposed client rectangle moves to the
// skinned one. Pure functions, so every rule can be checked without a window.
#pragma once

#include <windows.h>

#include <array>

// The caption buttons of the skinned frame, in the order their theme keys are read.
enum TitleButton { kButtonMin = 0, kButtonMax = 1, kButtonClose = 2, kButtonRestore = 3 };
constexpr int kTitleButtonCount = 4;

// What the layout is computed from.
struct FrameMetrics {
    SIZE window{};          // the window's size
    RECT client{};          // the window's client rectangle (client coordinates)
    int themeFrameDepth = 0; // 0: the system's sizing frame
    int themeTitleHeight = 0; // 0: the system's caption-button height
    int statusBarHeight = 0;
    int systemFrameX = 0;   // SM_CXSIZEFRAME
    int systemFrameY = 0;   // SM_CYSIZEFRAME
    int systemCaption = 0;  // SM_CYSIZE: the caption without the line below it
    int systemCaptionLine = 1; // that line: 1 under a caption, 0 for a window without one
    // Per button: whether it has a start position, the position (negative counts from the
    // title's right or bottom end) and its size.
    std::array<bool, kTitleButtonCount> buttonPlaced{};
    std::array<POINT, kTitleButtonCount> buttonStart{};
    std::array<SIZE, kTitleButtonCount> buttonSize{};
};

// Rectangles in window coordinates (client: client coordinates).
struct FrameLayout {
    RECT window{};
    RECT title{};
    RECT body{};
    RECT client{};
    RECT systemBody{};
    RECT status{};
    RECT topEdge{};
    RECT bottomEdge{};
    RECT leftEdge{};
    RECT rightEdge{};
    std::array<RECT, kTitleButtonCount> buttons{};
    int systemCaptionLine = 1;
};

FrameLayout ComputeFrameLayout(const FrameMetrics& metrics);

// The proposed client rectangle (as WM_NCCALCSIZE gets it for the system's frame) moved onto the
// skinned body.
RECT SkinnedClientRect(RECT proposed, const FrameLayout& layout);

// A caption button's rectangle for its start position and size within the title.
RECT PlaceTitleButton(const RECT& title, POINT start, SIZE size);
