// The record a grid's in-place editor sends its owner when an edit ends: WM_NOTIFY with code
// LVN_ENDLABELEDITW from the editor's control id, mask GVIF_TEXT | GVIF_PARAM, the edited row and
// column, the new text, and in lParam the key that ended the edit (0 when the focus simply left).
// The record lives for the one synchronous call; keep no pointer into it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

constexpr UINT GVIF_TEXT = 0x01;
constexpr UINT GVIF_PARAM = 0x04;

struct GridItem_s {
    int row = 0;
    int col = 0;
    UINT mask = 0;
    UINT state = 0;
    UINT format = 0;
    int image = -1;
    COLORREF backColour = CLR_DEFAULT;
    COLORREF textColour = CLR_DEFAULT;
    LPARAM lParam = 0;
    LOGFONTW font{};
    UINT margin = 0;
    std::wstring text;
};

struct GridDispInfo_s {
    NMHDR hdr{};
    GridItem_s item;
};
