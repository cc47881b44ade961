// CSmsMessageEdit: the SMS sender's message box (a rich edit, bound to its dialog item) with a
// vertical scroll bar of its own making, so that typing stays quick however tall the message
// grows.
//
//     message_.Attach(GetDlgItem(dialog, IDC_SENDER_MESSAGE));   // a rich edit without WS_VSCROLL
//
// A window's built-in scroll bar is drawn at once, outside painting, each time its position is
// set with a redraw, and under Wine that drawing takes 5 to 10 ms. A rich edit with a built-in
// scroll bar sets it twice for every line that typing adds once the message is taller than the
// box, so each such key took 20 to 40 ms before the counter followed. So the box has no
// built-in scroll bar: a scroll bar control lies inside its border at the right, the text kept
// clear of it. The bar counts lines (range: the message's lines; page: the lines in sight;
// position: the first line in sight), is brought up to date once the box has been left alone for
// a moment (a typing pause), and scrolls the box by lines.
//
// What a key that scrolls the box by a line still costs beyond any other key is the rich edit's
// own: it moves its picture up (ScrollWindowEx) and paints the new line at once, together 1 to 3
// ms under Wine, more on a busy machine; a bare rich edit of the same size and styles costs the
// same, with or without the bar, the clipping and the timer. Typing with redrawing switched off
// and the box repainted after each key only moves that painting behind the key, and costs more
// in all.
#pragma once

#include "ui/Wnd.h"

class CSmsMessageEdit : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    // Binds the rich edit and puts the scroll bar into it; false when it could not be bound.
    bool Attach(HWND richEdit);
    // The box keeps its painting off the bar, so a repaint of the box does not reach the bar; a
    // window around it that was repainted whole has painted its background over the bar, which
    // this draws again once the window is idle.
    void RedrawScrollBar();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnScroll(WPARAM request, LPARAM);
    LRESULT OnTimer(WPARAM timerId, LPARAM lParam);
    LRESULT OnSize(WPARAM type, LPARAM size);

    void PlaceScrollBar();
    // After a moment without changes: a bar that shows what is in sight, drawn once.
    void ScheduleSync();
    void SyncScrollBar();
    SCROLLINFO LinesInSight() const;

    HWND scrollBar_ = nullptr;
    SCROLLINFO shown_{};
};
