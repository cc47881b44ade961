// CTransparentImage: a picture control (static with a bitmap) that draws its bitmap with magenta
// (255, 0, 255) showing the dialog behind it.
#pragma once

#include "ui/Controls.h"

class CTransparentImage : public CStatic {
    DECLARE_MESSAGE_MAP()

private:
    void OnPaint();
};
