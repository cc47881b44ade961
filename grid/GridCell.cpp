/*
 * Implements the plain text cell and the per-grid default cell. A format, margin or font left at
 * its default marker is resolved through the grid's default cell that matches this cell's fixed
 * row and fixed column state; with no grid, the getter yields 0 or null. Editing opens an in-place
 * edit window aligned by the cell's format. The cell remembers that editor until OnEndEdit or
 * CancelEdit clears it.
 */
#include "GridCell.h"

#include "GridCtrl.h"
#include "InPlaceEdit.h"

#include "ui/Gdi.h"

IMPLEMENT_RUNTIME_CLASS(CGridCell, CGridCellBase)
IMPLEMENT_RUNTIME_CLASS(CGridDefaultCell, CGridCell)

namespace {

constexpr DWORD kDefaultCellFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX |
                                     DT_END_ELLIPSIS;

// One font for all cells that have their own: made anew for each use.
CFont& SharedCellFont() {
    // Each GetFontObject call for a cell with its own font replaces the font held here, so a
    // caller uses the returned handle before the next such call.
    static CFont font;
    return font;
}

} // namespace

CGridCell::~CGridCell() = default;

void CGridCell::SetFont(const LOGFONTW* font) {
    // Null drops the cell's own font, so GetFont falls back to the default cell again; otherwise
    // the LOGFONTW is copied into storage made on first use.
    if (!font) {
        font_.reset();
        return;
    }
    if (!font_) {
        font_ = std::make_unique<LOGFONTW>();
    }
    *font_ = *font;
}

DWORD CGridCell::GetFormat() const {
    // kDefaultFormat marks a format never set, which the default cell supplies; a fresh grid cell
    // thus gets left, vertically centred, single-line text with an ellipsis.
    if (format_ != kDefaultFormat) {
        return format_;
    }
    CGridDefaultCell* defaults = GetDefaultCell();
    return defaults ? defaults->GetFormat() : 0;
}

const LOGFONTW* CGridCell::GetFont() const {
    if (font_) {
        return font_.get();
    }
    CGridDefaultCell* defaults = GetDefaultCell();
    return defaults ? defaults->GetFont() : nullptr;
}

HFONT CGridCell::GetFontObject() const {
    if (!font_) {
        CGridDefaultCell* defaults = GetDefaultCell();
        return defaults ? defaults->GetFontObject() : nullptr;
    }
    SharedCellFont().reset(CreateFontIndirectW(font_.get()));
    return SharedCellFont().get();
}

UINT CGridCell::GetMargin() const {
    if (margin_ != kDefaultMargin) {
        return margin_;
    }
    CGridDefaultCell* defaults = GetDefaultCell();
    return defaults ? defaults->GetMargin() : 0;
}

CWnd* CGridCell::GetEditWnd() const {
    return editor_;
}

void CGridCell::Reset() {
    CGridCellBase::Reset();
    text_.clear();
    image_ = -1;
    data_ = 0;
    grid_ = nullptr;
    editing_ = false;
    editor_ = nullptr;
    format_ = kDefaultFormat;
    backColour_ = kDefaultColour;
    textColour_ = kDefaultColour;
    margin_ = kDefaultMargin;
    font_.reset();
}

bool CGridCell::OpenTextEditor(int row, int col, const RECT& rect, UINT id, UINT firstChar,
                               DWORD style) {
    // With an editor already open, the typed character goes to it instead of a second editor being
    // opened.
    if (editing_ && editor_) {
        SendMessageW(editor_->GetSafeHwnd(), WM_CHAR, firstChar, 0);
        return true;
    }
    if (!grid_ || !grid_->GetSafeHwnd()) {
        return false;
    }
    editor_ = CInPlaceEdit::Open(grid_->GetSafeHwnd(), rect, style, id, row, col, GetText(),
                                 firstChar);
    editing_ = editor_ != nullptr;
    return true;
}

bool CGridCell::Edit(int row, int col, const RECT& rect, POINT, UINT id, UINT firstChar) {
    const DWORD format = GetFormat();
    // Right wins when both alignment bits are set; neither bit gives left.
    const DWORD style = (format & DT_RIGHT) ? ES_RIGHT : (format & DT_CENTER) ? ES_CENTER : ES_LEFT;
    return OpenTextEditor(row, col, rect, id, firstChar, style);
}

void CGridCell::EndEdit() {
    if (editor_) {
        editor_->EndEdit();
    }
}

void CGridCell::CancelEdit() {
    // The fields are cleared before the editor's CancelEdit runs, so any call back into the cell
    // during the cancel finds it no longer editing.
    CInPlaceEditor* editor = editor_;
    editing_ = false;
    editor_ = nullptr;
    if (editor) {
        editor->CancelEdit();
    }
}

void CGridCell::OnEndEdit() {
    editing_ = false;
    editor_ = nullptr;
}

// --- the default cell ------------------------------------------------------------------------

CGridDefaultCell::CGridDefaultCell() {
    SetFormat(kDefaultCellFormat);
    // cbSize must be set for SPI_GETNONCLIENTMETRICS; if the call fails, the zeroed message font
    // is used.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    SetFont(&metrics.lfMessageFont);
}

void CGridDefaultCell::SetFont(const LOGFONTW* font) {
    if (!font) {
        return;
    }
    // The font object, the LOGFONTW copy and the base cell's font are all updated, so GetFont,
    // GetFontObject and IsDefaultFont agree.
    fontObject_.reset(CreateFontIndirectW(font));
    logFont_ = *font;
    CGridCell::SetFont(font);
    CClientDC screen(nullptr);
    if (!screen.GetSafeHdc()) {
        // Without a screen DC nothing can be measured, so fixed sizes are used.
        SetMargin(3);
        width_ = 40;
        height_ = 16;
        return;
    }
    CSelectObject select(screen.GetSafeHdc(), fontObject_.get());
    SIZE blank{};
    GetTextExtentPoint32W(screen.GetSafeHdc(), L" ", 1, &blank);
    SetMargin(static_cast<UINT>(blank.cx));
    SIZE sample{};
    GetTextExtentPoint32W(screen.GetSafeHdc(), L" XXXXXXXXXXXX ", 14, &sample);
    width_ = sample.cx;
    // Height is one and a half text heights: a 16-pixel sample gives 24.
    height_ = sample.cy * 3 / 2;
}
