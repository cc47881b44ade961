// CQuestionText: the question of a question dialog, in the dialog's rich edit, shown whole. A
// question that needs more lines than the template's box holds (a longer language, a long name
// in it) makes the dialog taller: the rich edit grows by what its text lacks, and the controls
// under it (the buttons, the check box) move down with the dialog's bottom, as far as the
// screen's work area allows. Only a text taller than the screen keeps the rich edit's scroll
// bar. A short question leaves the dialog as the template made it.
//
//     CQuestionText question_;                             // a member of the dialog
//     question_.SubclassDlgItem(IDC_PROMPT_TEXT, dialog);  // in OnInitDialog
//     question_.Show(text);
//
// The rich edit reports the height its text needs to its parent (EN_REQUESTRESIZE), which
// reflects it here: bind the dialog.
#pragma once

#include "ui/Wnd.h"

#include <windows.h>

#include <string>

class CQuestionText : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    // The question in the questions' look (DialogLook.h), the dialog grown to it.
    void Show(const std::wstring& question);

private:
    bool OnRequestResize(NMHDR& header, LRESULT& result);
    // The height in pixels that the rich edit's text needs at its present width.
    int NeededHeight();
    void GrowDialog(int growth);

    int neededHeight_ = 0;
};
