/*
 * Implements the drawing, measuring and shared behaviour of every grid cell on top of the virtual
 * getters and setters of derived cells. Draw takes colours from the cell, its grid's default cell
 * and the owner-draw theme, and paints the background by state: focused, selected or plain. It
 * then draws the fixed-cell edges, image, sort mark and text, narrowing the rectangle at each
 * step; PrintCell does a simpler pass for printing. GetTextExtent and GetCellExtent measure in the
 * font the cell is drawn in and add the margins and image that drawing uses. Both drawing passes
 * save the device context and restore it on return.
 */
#include "GridCellBase.h"

#include "GridCtrl.h"
#include "MemDC.h"

#include "ui/Gdi.h"

#include <algorithm>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kOddRowBand = RGB(0xEC, 0xEC, 0xEC);
constexpr int kVerticalEscapement = 900;

// An opaque text-out fills without making a brush; the cells' saved DC state restores the colour.
void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// GDI fills stop short of a rectangle's right and bottom edges, so this lets a fill reach that
// last pixel column and row.
RECT Grown(RECT rect) {
    rect.right++;
    rect.bottom++;
    return rect;
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

} // namespace

IMPLEMENT_RUNTIME_CLASS(CGridCellBase, CObject)

void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to) {
    const int height = rect.bottom - rect.top;
    // An empty or inverted rectangle draws nothing.
    if (height <= 0) {
        return;
    }
    const int r0 = GetRValue(from), g0 = GetGValue(from), b0 = GetBValue(from);
    const int dr = GetRValue(to) - r0, dg = GetGValue(to) - g0, db = GetBValue(to) - b0;
    // Each one-pixel strip i gets from + i*(to-from)/height per channel, so the last strip stops
    // one step short of to: red 0 to 100 over 4 strips gives 0, 25, 50, 75.
    for (int i = 0; i < height; ++i) {
        const COLORREF colour =
            RGB(r0 + i * dr / height, g0 + i * dg / height, b0 + i * db / height);
        // ExtTextOut with an opaque rectangle is the cheapest solid fill GDI has.
        SetBkColor(dc, colour);
        RECT strip{rect.left, rect.top + i, rect.right, rect.top + i + 1};
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &strip, nullptr, 0, nullptr);
    }
}

CGridDefaultCell* CGridCellBase::GetDefaultCell() const {
    CGridCtrl* grid = GetGrid();
    // No grid means no default cell, and callers then fall back to zero or null.
    return grid ? grid->GetDefaultCell(IsFixedRow(), IsFixedCol()) : nullptr;
}

void CGridCellBase::Assign(const CGridCellBase& other) {
    if (&other == this) {
        return;
    }
    SetGrid(other.GetGrid());
    SetText(other.GetText());
    SetImage(other.GetImage());
    SetData(other.GetData());
    SetState(other.GetState());
    // For a CGridCell source, format and margin arrive resolved through its default cell, so the
    // target stores the grid's values rather than the default markers.
    SetFormat(other.GetFormat());
    SetTextColour(other.GetTextColour());
    SetBackColour(other.GetBackColour());
    // A source using the default font passes null, so the target falls back to its own default
    // instead of fixing a copy of the grid's font.
    SetFont(other.IsDefaultFont() ? nullptr : other.GetFont());
    SetMargin(other.GetMargin());
}

void CGridCellBase::ApplyTheme(const GridTheme_s& theme) {
    // A theme without OwnerDraw is ignored, and the cell keeps its current theme.
    if (theme.OwnerDraw) {
        theme_ = theme;
    }
}

LRESULT CGridCellBase::SendMessageToParent(int row, int col, int code) const {
    CGridCtrl* grid = GetGrid();
    return grid ? grid->SendMessageToParent(row, col, code) : 0;
}

bool CGridCellBase::Edit(int, int, const RECT&, POINT, UINT, UINT) {
    return false;
}

bool CGridCellBase::ValidateEdit(const std::wstring&) {
    return true;
}

bool CGridCellBase::OnSetCursor() {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return true;
}

bool CGridCellBase::GetTextRect(RECT& rect) {
    CGridCtrl* grid = GetGrid();
    const int image = GetImage();
    if (image >= 0 && grid && grid->GetImageList()) {
        IMAGEINFO info{};
        if (ImageList_GetImageInfo(grid->GetImageList(), image, &info)) {
            // The text starts after the image's width, one pixel and one margin; nothing moves
            // when the list has no such image.
            rect.left += (info.rcImage.right - info.rcImage.left) + 1 + static_cast<int>(GetMargin());
        }
    }
    return true;
}

SIZE CGridCellBase::GetTextExtent(const std::wstring* text, HDC dc) {
    CGridCtrl* grid = GetGrid();
    CGridDefaultCell* defaults = GetDefaultCell();
    HDC borrowed = nullptr;
    // A DC is borrowed from the grid window only when there is text to measure and the caller gave
    // no DC; it is released on both return paths.
    if (text && !dc && grid && grid->GetSafeHwnd()) {
        borrowed = GetDC(grid->GetSafeHwnd());
        dc = borrowed;
    }
    if (!text || !dc) {
        if (borrowed) {
            ReleaseDC(grid->GetSafeHwnd(), borrowed);
        }
        // No text or no DC gives the default cell's width and height, or 0 by 0 without a default
        // cell.
        return defaults ? SIZE{defaults->GetWidth(), defaults->GetHeight()} : SIZE{0, 0};
    }
    SIZE size{};
    {
        // Measured in the font the cell is drawn in: a themed grid draws fixed cells in its header
        // font and the others in its cell font, when the theme names them.
        HFONT measured = GetFontObject();
        const GridFontSpec_s& themed = IsFixed() ? theme_.HeaderFont : theme_.CellFont;
        if (theme_.OwnerDraw && grid && !themed.Face.empty()) {
            measured = grid->GetThemeFont(themed);
        }
        CSelectObject font(dc, measured);
        const DWORD format = GetFormat();
        // Single-line or non-wrapping formats measure the text as one run.
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            GetTextExtentPoint32W(dc, text->c_str(), static_cast<int>(text->size()), &size);
        } else {
            int widest = 0;
            size_t start = 0;
            // For wrapping text, the widest line sets the width DrawText may wrap into, and
            // DT_CALCRECT returns the height. After a trailing line feed, the loop makes one more
            // pass and measures the empty last line.
            while (start <= text->size()) {
                size_t end = text->find(L'\n', start);
                if (end == std::wstring::npos) {
                    end = text->size();
                }
                SIZE line{};
                GetTextExtentPoint32W(dc, text->c_str() + start, static_cast<int>(end - start),
                                      &line);
                widest = std::max<int>(widest, line.cx);
                start = end + 1;
            }
            // One extra pixel keeps the widest line from being wrapped by DrawText.
            RECT rect{0, 0, widest + 1, 0};
            DrawTextW(dc, text->c_str(), static_cast<int>(text->size()), &rect,
                      format | DT_CALCRECT);
            size = {rect.right - rect.left, rect.bottom - rect.top};
        }
    }
    const int margin = static_cast<int>(GetMargin());
    size.cx += 2 * margin;
    size.cy += 2 * margin;
    const LOGFONTW* font = GetFont();
    // lfEscapement is in tenths of a degree, so 900 turns text by 90 degrees. Width and height
    // swap, and four margins are added to the new height: 50x16 text with margin 3 becomes 56x22,
    // then 22x68.
    if (font && (font->lfEscapement == kVerticalEscapement ||
                 font->lfEscapement == -kVerticalEscapement)) {
        std::swap(size.cx, size.cy);
        size.cy += 4 * margin;
    }
    if (borrowed) {
        ReleaseDC(grid->GetSafeHwnd(), borrowed);
    }
    return size;
}

SIZE CGridCellBase::GetCellExtent(HDC dc) {
    const std::wstring text = GetText();
    const SIZE textSize = GetTextExtent(&text, dc);
    SIZE imageSize{0, 0};
    CGridCtrl* grid = GetGrid();
    const int margin = static_cast<int>(GetMargin());
    IMAGEINFO info{};
    if (GetImage() >= 0 && grid && grid->GetImageList() &&
        ImageList_GetImageInfo(grid->GetImageList(), GetImage(), &info)) {
        imageSize = {info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top};
        // Empty text measures exactly two margins wide, so only a cell with text gets a margin
        // between image and text.
        if (2 * margin < textSize.cx) {
            imageSize.cx += margin;
        }
        imageSize.cy += 2 * margin;
    }
    // One pixel is added each way, and a fixed cell gets one more: 40x20 text with no image gives
    // 41x21, or 42x22 when fixed.
    SIZE size{textSize.cx + imageSize.cx + 1, std::max(textSize.cy, imageSize.cy) + 1};
    if (IsFixed()) {
        size.cx++;
        size.cy++;
    }
    return size;
}

void CGridCellBase::DrawFixedEdges(HDC dc, int row, int col, RECT& rect) {
    CGridCtrl* grid = GetGrid();
    if (grid->GetGridLines() != GVL_NONE) {
        const CCellID focus = grid->GetFocusCell();
        // When focus tracking is on and the focus cell shares this header's row or column, the
        // header is drawn sunken; otherwise it is raised, with dark right and bottom lines and
        // light top and left lines.
        if (grid->GetTrackFocusCell() && grid->IsValid(focus) &&
            (focus.row == row || focus.col == col)) {
            RECT edge = Grown(rect);
            DrawEdge(dc, &edge, BDR_SUNKENINNER, BF_RECT);
        } else {
            CPen light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT)));
            CPen dark(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW)));
            CSelectObject selectDark(dc, dark.get());
            DrawLine(dc, rect.right, rect.top, rect.right, rect.bottom);
            // LineTo leaves out its end point, so the bottom line runs to right + 1 to reach the
            // corner pixel.
            DrawLine(dc, rect.left, rect.bottom, rect.right + 1, rect.bottom);
            CSelectObject selectLight(dc, light.get());
            DrawLine(dc, rect.left, rect.top, rect.right, rect.top);
            DrawLine(dc, rect.left, rect.top, rect.left, rect.bottom);
        }
    }
    // Shrinks by one pixel on each side even when no grid lines are drawn, so later drawing keeps
    // inside the edge.
    InflateRect(&rect, -1, -1);
}

void CGridCellBase::DrawSortMark(HDC dc, int row, int col, RECT& rect) {
    CGridCtrl* grid = GetGrid();
    // Only the row-0 header of the sort column gets a mark.
    if (row != 0 || col != grid->GetSortColumn()) {
        return;
    }
    SIZE m{};
    GetTextExtentPoint32W(dc, L"M", 1, &m);
    // The triangle's side is the height of "M" less four, 16 giving 12. It is cut to the cell
    // height less four when too tall, and skipped when not positive or not narrower than the cell.
    int side = m.cy - 4;
    if (side >= rect.bottom - rect.top) {
        side = rect.bottom - rect.top - 4;
    }
    constexpr int offset = 2;
    if (side <= 0 || side + rect.left >= rect.right) {
        return;
    }
    const LOGFONTW* font = GetFont();
    const bool vertical = font && font->lfEscapement == kVerticalEscapement;
    const int top = rect.bottom - offset - side;
    const int left = vertical ? (rect.right + rect.left - side) / 2 : rect.right - side;
    const bool ascending = grid->GetSortAscending();
    auto triangle = [&](int dx, int dy) {
        // Ascending draws the apex at the top, descending at the bottom.
        if (ascending) {
            DrawLine(dc, left + side / 2 + dx, top + dy, left + side + dx, top + side + dy);
            DrawLine(dc, left + side + dx, top + side + dy, left + dx, top + side + dy);
            DrawLine(dc, left + dx, top + side + dy, left + side / 2 + dx, top + dy);
        } else {
            DrawLine(dc, left + dx, top + dy, left + side + dx, top + dy);
            DrawLine(dc, left + side + dx, top + dy, left + side / 2 + dx, top + side + dy);
            DrawLine(dc, left + side / 2 + dx, top + side + dy, left + dx, top + dy);
        }
    };
    CPen light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT)));
    CPen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW)));
    {
        CSelectObject pen(dc, light.get());
        // A light copy offset one pixel down and right, then the shadow copy over it, gives an
        // embossed mark.
        triangle(1, 1);
    }
    {
        CSelectObject pen(dc, shadow.get());
        triangle(0, 0);
    }
    if (!vertical) {
        // The text area loses the mark's width so text does not run over it; a vertical font keeps
        // the full width.
        rect.right -= side;
    }
}

bool CGridCellBase::Draw(HDC dc, int row, int col, RECT rect, bool erase, bool oddRow) {
    CGridCtrl* grid = GetGrid();
    // Returns false without drawing when there is no grid or DC, or the rectangle is less than one
    // pixel either way.
    if (!grid || !dc || rect.right - rect.left < 1 || rect.bottom - rect.top < 1) {
        return false;
    }
    CSavedDC saved(dc);
    SetBkMode(dc, TRANSPARENT);
    CGridDefaultCell* defaults = GetDefaultCell();
    if (!defaults) {
        return false;
    }
    COLORREF textColour =
        GetTextColour() == kDefaultColour ? defaults->GetTextColour() : GetTextColour();
    COLORREF backColour = GetBackColour();
    // A cell with its own back colour always fills, whatever the caller passed as erase.
    if (backColour == kDefaultColour) {
        backColour = defaults->GetBackColour();
    } else {
        erase = true;
    }
    const bool ownerDraw = theme_.OwnerDraw != 0;
    HFONT themeFont = ownerDraw ? grid->GetThemeFont(theme_.CellFont) : nullptr;

    // A focused or drop-highlighted cell that is selected takes the highlight colours. The
    // rectangle is grown one pixel for the fill, then shrunk back before the frame when grid lines
    // show, or after it when they do not.
    if (IsFocused() || IsDropHighlighted()) {
        if (IsSelected()) {
            backColour = ownerDraw ? theme_.HighlightFrom.ToColour() : GetSysColor(COLOR_HIGHLIGHT);
            textColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
            erase = true;
        }
        rect.right++;
        rect.bottom++;
        if (erase) {
            FillWith(dc, rect, backColour);
        }
        if (grid->GetGridLines() != GVL_NONE) {
            rect.right--;
            rect.bottom--;
        }
        if (grid->GetFrameFocusCell()) {
            CBrush frame(CreateSolidBrush(textColour));
            FrameRect(dc, &rect, frame.get());
        }
        SetTextColor(dc, textColour);
        if (grid->GetGridLines() == GVL_NONE) {
            rect.right--;
            rect.bottom--;
        }
    } else if (IsSelected()) {
        // A selected fixed cell is filled only in owner draw, with the header gradient; its text
        // colour is not set in this branch.
        if (row < grid->GetFixedRowCount() || col < grid->GetFixedColumnCount()) {
            if (ownerDraw) {
                FillVerticalGradient(dc, rect, theme_.HeaderFrom.ToColour(),
                                     theme_.HeaderTo.ToColour());
            }
        } else if (ownerDraw) {
            FillVerticalGradient(dc, rect, theme_.HighlightFrom.ToColour(),
                                 theme_.HighlightTo.ToColour());
        } else {
            FillWith(dc, Grown(rect), GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
    } else {
        if (erase) {
            FillWith(dc, Grown(rect), backColour);
        }
        if (ownerDraw) {
            // In owner draw, any cell whose back colour is not white is drawn as a header, with
            // the header gradient and font; white cells on odd rows get the band colour.
            if (backColour != kWhite) {
                FillVerticalGradient(dc, rect, theme_.HeaderFrom.ToColour(),
                                     theme_.HeaderTo.ToColour());
                themeFont = grid->GetThemeFont(theme_.HeaderFont);
            } else if (oddRow) {
                FillWith(dc, rect, kOddRowBand);
            }
        }
        SetTextColor(dc, textColour);
    }
    // Read-only cells without a text colour of their own draw grey, overriding every colour chosen
    // above, selection included.
    if (IsReadOnly() && GetTextColour() == kDefaultColour) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    if (IsFixed()) {
        DrawFixedEdges(dc, row, col, rect);
    }
    if (!IsPrinting(dc)) {
        SelectObject(dc, GetFontObject() ? GetFontObject() : GetCurrentObject(dc, OBJ_FONT));
    }
    const int margin = static_cast<int>(GetMargin());
    // The drawing area is the rectangle less the margin on each side, then widened one pixel right
    // and down.
    InflateRect(&rect, -margin, -margin);
    rect.right++;
    rect.bottom++;

    HIMAGELIST images = grid->GetImageList();
    IMAGEINFO info{};
    if (GetImage() >= 0 && images && ImageList_GetImageInfo(images, GetImage(), &info)) {
        const int width = info.rcImage.right - info.rcImage.left;
        const int height = info.rcImage.bottom - info.rcImage.top;
        // The image is drawn only if it fits whole, but GetTextRect still moves the text past its
        // width.
        if (rect.right - rect.left >= width && rect.bottom - rect.top >= height) {
            ImageList_Draw(images, GetImage(), dc, rect.left, rect.top, ILD_NORMAL);
        }
    }
    DrawSortMark(dc, row, col, rect);
    // The theme font is selected only after DrawSortMark has sized its mark with the cell's own
    // font.
    if (ownerDraw && themeFont) {
        SelectObject(dc, themeFont);
    }
    GetTextRect(rect);
    const std::wstring text = GetText();
    // DT_NOPREFIX shows an ampersand literally instead of as an underline marker.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, GetFormat() | DT_NOPREFIX);
    return true;
}

bool CGridCellBase::PrintCell(HDC dc, int row, int col, RECT rect) {
    CGridCtrl* grid = GetGrid();
    if (!grid || !dc || IsRectEmpty(&rect)) {
        return false;
    }
    CSavedDC saved(dc);
    SetBkMode(dc, TRANSPARENT);
    COLORREF backColour = kDefaultColour;
    COLORREF textColour = RGB(0, 0, 0);
    // Without shaded printing the cell prints black text with no fill.
    if (grid->GetShadedPrintOut()) {
        CGridDefaultCell* defaults = GetDefaultCell();
        if (!defaults) {
            return false;
        }
        if (IsFixed()) {
            // Fixed cells print their own back colour or the default's; other cells print only a
            // colour of their own that differs from the default.
            backColour = GetBackColour() != kDefaultColour ? GetBackColour() : defaults->GetBackColour();
        } else if (GetBackColour() != kDefaultColour &&
                   GetBackColour() != defaults->GetBackColour()) {
            backColour = GetBackColour();
        }
        textColour = GetTextColour() != kDefaultColour ? GetTextColour() : defaults->GetTextColour();
        // On a two-colour device with no fill, the text's channels are scaled by the luminance
        // weights 0.30, 0.59 and 0.11.
        if (GetDeviceCaps(dc, NUMCOLORS) == 2 && backColour == kDefaultColour) {
            textColour = RGB(static_cast<int>(GetRValue(textColour) * 0.30),
                             static_cast<int>(GetGValue(textColour) * 0.59),
                             static_cast<int>(GetBValue(textColour) * 0.11));
        }
        if (backColour != kDefaultColour) {
            FillWith(dc, Grown(rect), backColour);
        }
    }
    SetTextColor(dc, textColour);
    if (GetFontObject()) {
        SelectObject(dc, GetFontObject());
    }
    if (IsFixed()) {
        DrawFixedEdges(dc, row, col, rect);
    }
    const int margin = static_cast<int>(GetMargin());
    rect.left += margin;
    rect.right -= margin;
    HIMAGELIST images = grid->GetImageList();
    IMAGEINFO info{};
    if (GetImage() >= 0 && images && ImageList_GetImageInfo(images, GetImage(), &info)) {
        ImageList_Draw(images, GetImage(), dc, rect.left, rect.top, ILD_NORMAL);
        // Unlike Draw, the image is printed whether or not it fits, and the text starts after it
        // plus one margin.
        rect.left += info.rcImage.right - info.rcImage.left + margin;
    }
    const std::wstring text = GetText();
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, GetFormat() | DT_NOPREFIX);
    return true;
}
