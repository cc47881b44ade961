// CTransparentImage: a picture control (static with a bitmap) that draws its bitmap with magenta
// (255, 0, 255) showing the dialog behind it.
#pragma once

#include "ui/Wnd.h"

class CTransparentImage : public CWnd {
    DECLARE_MESSAGE_MAP()

private:
    void OnPaint();
};
