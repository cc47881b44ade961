// The abstract grid cell: what a CGridCtrl asks of every cell it holds. A cell keeps its state
// bits and a copy of the grid's theme look; everything else (text, colours, font, editor) is the
// concrete class's (CGridCell). A cell draws, prints and measures itself, opens its own in-place
// editor, and is told of the mouse events the grid sees over it.
//
// Colours of 0xFF000000 (CLR_DEFAULT), a format of -1 and a margin of -1 mean "as the grid's
// default cell for this kind of cell has it".
#pragma once

#include "ui/RuntimeClass.h"
#include "GridTheme.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

class CGridCtrl;
class CGridDefaultCell;
class CWnd;

// Cell state bits.
constexpr DWORD GVIS_FOCUSED = 0x01;
constexpr DWORD GVIS_SELECTED = 0x02;
constexpr DWORD GVIS_DROPHILITED = 0x04;
constexpr DWORD GVIS_READONLY = 0x08;
constexpr DWORD GVIS_FIXED = 0x10;
constexpr DWORD GVIS_FIXEDROW = 0x20;
constexpr DWORD GVIS_FIXEDCOL = 0x40;
constexpr DWORD GVIS_MODIFIED = 0x80;

constexpr COLORREF kDefaultColour = CLR_DEFAULT; // 0xFF000000
constexpr DWORD kDefaultFormat = static_cast<DWORD>(-1);
constexpr UINT kDefaultMargin = static_cast<UINT>(-1);

class CGridCellBase : public CObject {
    DECLARE_RUNTIME_CLASS(CGridCellBase)
public:
    CGridCellBase() = default;
    ~CGridCellBase() override = default;
    CGridCellBase(const CGridCellBase&) = delete;
    CGridCellBase& operator=(const CGridCellBase&) = delete;

    virtual void SetText(const std::wstring& text) = 0;
    virtual void SetImage(int image) = 0;
    virtual void SetData(LPARAM data) = 0;
    virtual void SetState(DWORD state) { state_ = state; }
    virtual void SetFormat(DWORD format) = 0;
    virtual void SetTextColour(COLORREF colour) = 0;
    virtual void SetBackColour(COLORREF colour) = 0;
    // The description is copied; null goes back to the default cell's font.
    virtual void SetFont(const LOGFONTW* font) = 0;
    virtual void SetMargin(UINT margin) = 0;
    virtual void SetGrid(CGridCtrl* grid) = 0;
    virtual void SetCoords(int row, int col) = 0;

    virtual std::wstring GetText() const = 0;
    virtual std::wstring GetTipText() const { return GetText(); }
    virtual int GetImage() const = 0;
    virtual LPARAM GetData() const = 0;
    virtual DWORD GetState() const { return state_; }
    virtual DWORD GetFormat() const = 0;
    virtual COLORREF GetTextColour() const = 0;
    virtual COLORREF GetBackColour() const = 0;
    virtual const LOGFONTW* GetFont() const = 0;
    // A font to draw with at once; null for the device context's own.
    virtual HFONT GetFontObject() const = 0;
    virtual CGridCtrl* GetGrid() const = 0;
    virtual CWnd* GetEditWnd() const = 0;
    virtual UINT GetMargin() const = 0;
    // The grid's default cell for this cell's kind (fixed row, fixed column, both, neither).
    virtual CGridDefaultCell* GetDefaultCell() const;
    virtual bool IsDefaultFont() const = 0;
    virtual bool IsEditing() const = 0;

    bool IsFocused() const { return (GetState() & GVIS_FOCUSED) != 0; }
    bool IsFixed() const { return (GetState() & GVIS_FIXED) != 0; }
    bool IsFixedCol() const { return (GetState() & GVIS_FIXEDCOL) != 0; }
    bool IsFixedRow() const { return (GetState() & GVIS_FIXEDROW) != 0; }
    bool IsSelected() const { return (GetState() & GVIS_SELECTED) != 0; }
    bool IsReadOnly() const { return (GetState() & GVIS_READONLY) != 0; }
    bool IsModified() const { return (GetState() & GVIS_MODIFIED) != 0; }
    bool IsDropHighlighted() const { return (GetState() & GVIS_DROPHILITED) != 0; }

    // Takes the other cell's contents (grid, text, image, data, state, format, colours, font,
    // margin).
    virtual void Assign(const CGridCellBase& other);
    virtual void Reset() { state_ = 0; }

    // Paints the cell into rect. erase: fill the background first (a cell with its own background
    // colour always does); oddRow: a data cell of an odd row in a full paint (the theme's band).
    virtual bool Draw(HDC dc, int row, int col, RECT rect, bool erase, bool oddRow);
    // Narrows rect to where the text goes.
    virtual bool GetTextRect(RECT& rect);
    virtual bool GetTipTextRect(RECT& rect) { return GetTextRect(rect); }
    // The text's size in the cell's font plus the margins; null text: the default cell's size.
    // A null dc borrows the grid's.
    virtual SIZE GetTextExtent(const std::wstring* text, HDC dc);
    // The room the whole cell needs: text, image and edges.
    virtual SIZE GetCellExtent(HDC dc);

    // Opens the cell's in-place editor with control id over rect; firstChar is the key that began
    // the edit (VK_LBUTTON for a click).
    virtual bool Edit(int row, int col, const RECT& rect, POINT point, UINT id, UINT firstChar);
    virtual bool ValidateEdit(const std::wstring& text);
    // Asks an open editor to end its edit (it then reports the end to the grid).
    virtual void EndEdit() {}
    // Closes an open editor without ending its edit (nothing is reported or stored): the grid
    // replaces, removes or moves the cell.
    virtual void CancelEdit() {}
    virtual bool PrintCell(HDC dc, int row, int col, RECT rect);
    // The editor has closed and the grid has taken its text.
    virtual void OnEndEdit() {}

    virtual void OnMouseEnter() {}
    virtual void OnMouseOver(POINT) {}
    virtual void OnMouseLeave() {}
    virtual void OnClick(POINT) {}
    virtual void OnClickDown(POINT) {}
    virtual void OnRClick(POINT) {}
    virtual void OnDblClick(POINT) {}
    virtual bool OnSetCursor();

    // A notification to the grid's owner about (row, col); 0 without a grid.
    LRESULT SendMessageToParent(int row, int col, int code) const;
    void ApplyTheme(const GridTheme_s& theme);
    const GridTheme_s& GetTheme() const { return theme_; }

protected:
    // The text cell's Draw without the theme's odd-row band, for decorating subclasses.
    bool DrawPlain(HDC dc, int row, int col, RECT rect, bool erase) {
        return CGridCellBase::Draw(dc, row, col, rect, erase, false);
    }

private:
    void DrawSortMark(HDC dc, int row, int col, RECT& rect);
    void DrawFixedEdges(HDC dc, int row, int col, RECT& rect);

    GridTheme_s theme_;
    DWORD state_ = 0;
};

// Fills rect top to bottom, row by row, from one colour to the other.
void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to);
