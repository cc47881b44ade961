// CDialogLayout: keeps a dialog's child windows placed when the dialog is resized.
//
// Attach records every direct child's rectangle once; SetAnchor chooses per child and axis how
// it follows the dialog; OnSize places them all for the dialog's current size. Without anchors a
// child scales with the dialog. Every OnSize computes from the recorded rectangles, so repeated
// resizing never accumulates rounding.
//
//   OnInitDialog:  layout_.Attach(hwnd); layout_.SetAnchorById(IDOK, kAnchorFar | kAnchorSize,
//                                                               kAnchorFar | kAnchorSize);
//   WM_SIZE:       layout_.OnSize();
#pragma once

#include <windows.h>

#include <vector>

// Anchor bits per axis (near edge: left or top; far edge: right or bottom).
constexpr int kAnchorSize = 1; // keep the recorded size
constexpr int kAnchorNear = 2; // keep the near edge where it was recorded
constexpr int kAnchorFar = 4;  // keep the far edge's distance to the dialog's far edge

// The combinations the dialogs use.
constexpr int kAnchorFixed = kAnchorNear | kAnchorSize;    // stays where it was, as it was
constexpr int kAnchorStretch = kAnchorNear | kAnchorFar;   // grows and shrinks with the dialog
constexpr int kAnchorFollowFar = kAnchorFar | kAnchorSize; // moves with the far edge, as it was

// The child's (near, far) edges on one axis for a dialog of extent now that had recorded.
struct AxisSpan {
    int nearEdge;
    int farEdge;
};
AxisSpan PlaceOnAxis(int recordedNear, int recordedFar, int flags, int recordedExtent,
                     int extent);

class CDialogLayout {
public:
    // Records the dialog and all its direct children (an empty list when it is no window).
    void Attach(HWND dialog);
    // False when the child was not recorded.
    bool SetAnchor(HWND child, int horizontal, int vertical);
    bool SetAnchorById(int controlId, int horizontal, int vertical);
    // Places the recorded children for the dialog's current size. A minimised dialog, or a size
    // of zero, leaves them where they are: scaling to nothing would lose their places.
    void OnSize();

private:
    struct ChildEntry {
        RECT recorded;
        HWND window;
        int horizontal = 0;
        int vertical = 0;
    };

    HWND dialog_ = nullptr;
    SIZE recordedSize_{};
    std::vector<ChildEntry> children_;
};
