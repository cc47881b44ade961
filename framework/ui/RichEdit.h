// The rich edit 2.0 control ("RichEdit20W") that dialog templates use.
#pragma once

// Loads the control's library once for the whole process, so that dialogs holding the control
// can be created. False when the library is missing.
bool LoadRichEditLibrary();
