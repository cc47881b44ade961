// The text cell every grid uses unless told otherwise, and the per-grid prototype cells that give
// the defaults (colours, font, format, margin, size of new rows and columns) of the four kinds of
// cell: normal, fixed column, fixed row, and both.
#pragma once

#include "GridCellBase.h"

#include "ui/UiHandles.h"

#include <memory>

class CInPlaceEditor;

class CGridCell : public CGridCellBase {
    DECLARE_RUNTIME_CLASS(CGridCell)
public:
    CGridCell() = default;
    ~CGridCell() override;

    void SetText(const std::wstring& text) override { text_ = text; }
    void SetImage(int image) override { image_ = image; }
    void SetData(LPARAM data) override { data_ = data; }
    void SetFormat(DWORD format) override { format_ = format; }
    void SetTextColour(COLORREF colour) override { textColour_ = colour; }
    void SetBackColour(COLORREF colour) override { backColour_ = colour; }
    void SetFont(const LOGFONTW* font) override;
    void SetMargin(UINT margin) override { margin_ = margin; }
    void SetGrid(CGridCtrl* grid) override { grid_ = grid; }
    void SetCoords(int, int) override {}

    std::wstring GetText() const override { return text_; }
    int GetImage() const override { return image_; }
    LPARAM GetData() const override { return data_; }
    DWORD GetFormat() const override;
    COLORREF GetTextColour() const override { return textColour_; }
    COLORREF GetBackColour() const override { return backColour_; }
    const LOGFONTW* GetFont() const override;
    HFONT GetFontObject() const override;
    CGridCtrl* GetGrid() const override { return grid_; }
    CWnd* GetEditWnd() const override;
    UINT GetMargin() const override;
    bool IsDefaultFont() const override { return !font_; }
    bool IsEditing() const override { return editing_; }

    void Reset() override;
    bool Edit(int row, int col, const RECT& rect, POINT point, UINT id, UINT firstChar) override;
    void EndEdit() override;
    void CancelEdit() override;
    void OnEndEdit() override;

protected:
    // Opens (or, when one is open, types into) a text editor with the given style.
    bool OpenTextEditor(int row, int col, const RECT& rect, UINT id, UINT firstChar, DWORD style);
    // The open editor; it deletes itself when its window is gone, the cell forgets it in OnEndEdit.
    CInPlaceEditor* editor_ = nullptr;
    bool editing_ = false;

private:
    std::wstring text_;
    LPARAM data_ = 0;
    int image_ = -1;
    DWORD format_ = kDefaultFormat;
    COLORREF textColour_ = kDefaultColour;
    COLORREF backColour_ = kDefaultColour;
    std::unique_ptr<LOGFONTW> font_;
    UINT margin_ = kDefaultMargin;
    CGridCtrl* grid_ = nullptr;
};

class CGridDefaultCell : public CGridCell {
    DECLARE_RUNTIME_CLASS(CGridDefaultCell)
public:
    // Format left, vertically centred, one line, ellipsis; the system's message font.
    CGridDefaultCell();

    void SetData(LPARAM) override {}
    void SetState(DWORD) override {}
    DWORD GetState() const override { return CGridCell::GetState() | GVIS_READONLY; }
    const LOGFONTW* GetFont() const override { return &logFont_; }
    HFONT GetFontObject() const override { return fontObject_.get(); }
    // Also measures the font: the margin is one blank, the size " XXXXXXXXXXXX " (height x 1.5).
    void SetFont(const LOGFONTW* font) override;

    DWORD GetStyle() const { return style_; }
    void SetStyle(DWORD style) { style_ = style; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    void SetWidth(int width) { width_ = width; }
    void SetHeight(int height) { height_ = height; }

private:
    int width_ = 30;
    int height_ = 10;
    LOGFONTW logFont_{};
    CFont fontObject_;
    DWORD style_ = 0;
};
