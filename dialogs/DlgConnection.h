// DlgConnection: the connection box, showing the one connection type the program has, the USB
// cable. The main window keeps the chosen type and hands it in and out.
#pragma once

#include "PelvarostClient.h"
#include "ui/Dialog.h"

// The USB cable, the only connection type.
constexpr int kConnectionUsbCable = 0;

class DlgConnection : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit DlgConnection(CPelvarostClient& texts);

    void SetConnectionType(int type) { connectionType_ = type; }
    int GetConnectionType() const { return connectionType_; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnShowWindow(WPARAM shown, LPARAM);

    CPelvarostClient& texts_;
    int connectionType_ = kConnectionUsbCable;
};
