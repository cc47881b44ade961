// Every style the program's windows ask the theme style database for, with the keys that our
// theme "ZAV" gives each of them and the form each value must have. A key that a window asks
// for and the theme leaves out on purpose is named in a comment beside its group.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace theme_test {

enum class ValueForm {
    Integer,       // decimal
    Colour,        // "red,green,blue", each 0-255
    Point,         // "x,y" (points and sizes)
    Font,          // the 14 pieces of a font description
    FaceName,      // a font face name alone
    TitleBitmap,   // as high as the title, wide enough for a wide screen
    BodyBitmap,    // as wide as the title bitmap
    CaptionBitmap, // exactly the size of its caption button
    StripBitmap,   // one image per tool-bar button, in button order
    IconBitmap,    // an icon of an image panel
};

struct ThemeKey {
    std::wstring key;
    ValueForm form;
};

struct ThemedStyle {
    const wchar_t* style;
    const std::vector<ThemeKey>* keys;
    const wchar_t* appliedBy; // the themed class that reads the keys
    int stripImages;          // tool bars: images in the strip (buttons without separators)
};

constexpr int kIconSize = 22;
constexpr int kMinimumTitleWidth = 1920;

inline std::vector<ThemeKey> Joined(std::initializer_list<std::vector<ThemeKey>> groups) {
    std::vector<ThemeKey> keys;
    for (const auto& group : groups) {
        keys.insert(keys.end(), group.begin(), group.end());
    }
    return keys;
}

// The keys below one element: path "/" name, all of one form.
inline std::vector<ThemeKey>
KeysBelow(const std::wstring& path, std::initializer_list<const wchar_t*> names, ValueForm form) {
    std::vector<ThemeKey> keys;
    for (const wchar_t* name : names) {
        keys.push_back({path + L"/" + name, form});
    }
    return keys;
}

// A caption button: bitmaps of its normal, hover and disabled looks, where and how big it is.
inline std::vector<ThemeKey> CaptionButtonKeys(const std::wstring& path) {
    return Joined(
        {KeysBelow(path, {L"Bitmap", L"BitmapFocus", L"BitmapDisable"}, ValueForm::CaptionBitmap),
         KeysBelow(path, {L"StartPos", L"Size"}, ValueForm::Point)});
}

inline std::vector<ThemeKey> RgbKeys(const std::wstring& path) {
    return KeysBelow(path, {L"R", L"G", L"B"}, ValueForm::Integer);
}

inline std::vector<ThemeKey> GradientKeys(const std::wstring& path) {
    return KeysBelow(path, {L"FromR", L"FromG", L"FromB", L"ToR", L"ToG", L"ToB"},
                     ValueForm::Integer);
}

inline std::vector<ThemeKey> FontPartKeys(const std::wstring& path) {
    return Joined({{{path + L"/Name", ValueForm::FaceName}},
                   KeysBelow(path, {L"Size", L"Weight", L"Italic"}, ValueForm::Integer)});
}

// The skinned frame of a top-level window. Left out: "Body/BitmapMaskColor" (the body strip is
// opaque), "Size/MenuHeight" (no window has a menu bar) and "Size/WindowSize" (each window keeps
// the size of its template).
inline const std::vector<ThemeKey> kFrameKeys = Joined({
    {{L"OwnerDraw", ValueForm::Integer},
     {L"Size/TitleHeight", ValueForm::Integer},
     {L"Size/FrameDepth", ValueForm::Integer},
     {L"Frame/BackColor", ValueForm::Colour},
     {L"Title/Bitmap", ValueForm::TitleBitmap},
     {L"Title/BackColor", ValueForm::Colour},
     {L"Title/OwnerDrawSystemMenu", ValueForm::Integer},
     {L"Title/Text/DrawText", ValueForm::Integer},
     {L"Title/Text/Color", ValueForm::Colour},
     {L"Title/Text/Font", ValueForm::Font},
     {L"Title/Text/StartPos", ValueForm::Point},
     {L"Body/Bitmap", ValueForm::BodyBitmap},
     {L"Body/AutoStretch", ValueForm::Integer},
     {L"Body/BackColor", ValueForm::Colour}},
    CaptionButtonKeys(L"Title/BtnMin"),
    CaptionButtonKeys(L"Title/BtnClose"),
});

// Windows without a maximise box get no maximise and restore buttons.
inline const std::vector<ThemeKey> kDialogFrameKeys = kFrameKeys;
inline const std::vector<ThemeKey> kMainWindowFrameKeys =
    Joined({kFrameKeys, {{L"Size/StatusBarHeight", ValueForm::Integer}}});
inline const std::vector<ThemeKey> kMaximisableFrameKeys = Joined(
    {kFrameKeys, CaptionButtonKeys(L"Title/BtnMax"), CaptionButtonKeys(L"Title/BtnRestore")});

// An editor page is a child window: no title, no frame, only its body colour.
inline const std::vector<ThemeKey> kPageKeys = {
    {L"OwnerDraw", ValueForm::Integer},
    {L"Title/OwnerDrawSystemMenu", ValueForm::Integer},
    {L"Title/Text/DrawText", ValueForm::Integer},
    {L"Body/BackColor", ValueForm::Colour},
};

inline const std::vector<ThemeKey> kButtonKeys = {
    {L"OwnerDraw", ValueForm::Integer},     {L"bIsRound", ValueForm::Integer},
    {L"ShadeStyle", ValueForm::Integer},    {L"Granularity", ValueForm::Integer},
    {L"Highlight", ValueForm::Integer},     {L"upColoring", ValueForm::Integer},
    {L"downColoring", ValueForm::Integer},  {L"overColoring", ValueForm::Integer},
    {L"FontBold", ValueForm::Integer},      {L"upShadeColor", ValueForm::Colour},
    {L"downShadeColor", ValueForm::Colour}, {L"overShadeColor", ValueForm::Colour},
    {L"FontSize", ValueForm::Integer},      {L"Font", ValueForm::FaceName},
    {L"FontColor", ValueForm::Colour},      {L"FFontColor", ValueForm::Colour},
};

// A text label on a window's body.
inline const std::vector<ThemeKey> kLabelKeys = {
    {L"OwnerDraw", ValueForm::Integer},       {L"BackColor", ValueForm::Colour},
    {L"TextColor", ValueForm::Colour},        {L"TextFont", ValueForm::Font},
    {L"Graph/DrawGraph", ValueForm::Integer},
};

// An image panel beside a storage or box button. Left out: "Graph/BitmapMaskColor" (the icons
// are opaque on the page's body colour, which "BackColor" repeats).
inline const std::vector<ThemeKey> kImagePanelKeys = {
    {L"OwnerDraw", ValueForm::Integer},         {L"BackColor", ValueForm::Colour},
    {L"Graph/DrawGraph", ValueForm::Integer},   {L"Graph/Bitmap", ValueForm::IconBitmap},
    {L"Graph/AutoStretch", ValueForm::Integer}, {L"Graph/AutoMinSizeToBmp", ValueForm::Integer},
};

inline const std::vector<ThemeKey> kToolBarKeys = {
    {L"OwnerDraw", ValueForm::Integer},          {L"ButtonBMP", ValueForm::StripBitmap},
    {L"ButtonSizeX", ValueForm::Integer},        {L"ButtonSizeY", ValueForm::Integer},
    {L"cButtonBMPTranColor", ValueForm::Colour}, {L"ButtonImgSizeX", ValueForm::Integer},
    {L"ButtonImgSizeY", ValueForm::Integer},     {L"cBackground", ValueForm::Colour},
};

inline const std::vector<ThemeKey> kStatusBarKeys = {
    {L"OwnerDraw", ValueForm::Integer},
    {L"BackColor", ValueForm::Colour},
    {L"TextColor", ValueForm::Colour},
    {L"Height", ValueForm::Integer},
};

inline const std::vector<ThemeKey> kMenuKeys = {{L"OwnerDraw", ValueForm::Integer}};

inline const std::vector<ThemeKey> kTabControlKeys = Joined({
    {{L"OwnerDraw", ValueForm::Integer}},
    KeysBelow(L"TabSize", {L"X", L"Y"}, ValueForm::Integer),
    RgbKeys(L"TabBGColour"),
    RgbKeys(L"SelFont"),
    FontPartKeys(L"SelFont"),
    GradientKeys(L"SelTabGradientColour"),
    RgbKeys(L"UnselFont"),
    FontPartKeys(L"UnselFont"),
    GradientKeys(L"UnselTabGradientColour"),
    RgbKeys(L"Frame"),
    {{L"Frame/Width", ValueForm::Integer}},
});

inline const std::vector<ThemeKey> kGridKeys = Joined({
    {{L"OwnerDraw", ValueForm::Integer}},
    GradientKeys(L"HeaderColour"),
    GradientKeys(L"HighlightColour"),
    FontPartKeys(L"HeaderFont"),
    FontPartKeys(L"CellFont"),
});

inline const std::vector<ThemedStyle> kThemedStyles = {
    // The main window and the four windows it opens.
    {L"SyncDlg", &kMainWindowFrameKeys, L"CThemeDialog", 0},
    {L"MainEditorDlg", &kMaximisableFrameKeys, L"CThemeDialog", 0},
    {L"BackupDlg", &kDialogFrameKeys, L"CThemeDialog", 0},
    {L"SynchronyDlg", &kDialogFrameKeys, L"CThemeDialog", 0},
    {L"DialDlg", &kDialogFrameKeys, L"CThemeDialog", 0},
    // The editor pages.
    {L"PbEditorDlg", &kPageKeys, L"CThemeDialog", 0},
    {L"SmsEditorDlg", &kPageKeys, L"CThemeDialog", 0},
    {L"CldEditorDlg", &kPageKeys, L"CThemeDialog", 0},
    {L"TdlEditorDlg", &kPageKeys, L"CThemeDialog", 0},
    {L"NpEditorDlg", &kPageKeys, L"CThemeDialog", 0},
    // Buttons.
    {L"SyncDlg/Button_Pb", &kButtonKeys, L"CThemeButton", 0},
    {L"SyncDlg/Button_Sms", &kButtonKeys, L"CThemeButton", 0},
    {L"SyncDlg/Button_Organizer", &kButtonKeys, L"CThemeButton", 0},
    {L"SyncDlg/Button_Backup", &kButtonKeys, L"CThemeButton", 0},
    {L"SyncDlg/Button_Restore", &kButtonKeys, L"CThemeButton", 0},
    {L"SyncDlg/Button_Sync", &kButtonKeys, L"CThemeButton", 0},
    {L"SyncDlg/Button_Dial", &kButtonKeys, L"CThemeButton", 0},
    {L"SyncDlg/Button_Options", &kButtonKeys, L"CThemeButton", 0},
    {L"MainEditorDlg/ThemeButton", &kButtonKeys, L"CThemeButton", 0},
    {L"PbEditorDlg/ThemeButton", &kButtonKeys, L"CThemeButton", 0},
    {L"SmsEditorDlg/ThemeButton", &kButtonKeys, L"CThemeButton", 0},
    {L"SynchronyDlg/Button_Start", &kButtonKeys, L"CThemeButton", 0},
    {L"SynchronyDlg/Button_Exit", &kButtonKeys, L"CThemeButton", 0},
    {L"BackupDlg/Button_Action", &kButtonKeys, L"CThemeButton", 0},
    {L"BackupDlg/Button_Backup", &kButtonKeys, L"CThemeButton", 0},
    {L"BackupDlg/Button_Restore", &kButtonKeys, L"CThemeButton", 0},
    {L"BackupDlg/Button_OpenFile", &kButtonKeys, L"CThemeButton", 0},
    {L"DialDlg/Button_Edit", &kButtonKeys, L"CThemeButton", 0},
    {L"DialDlg/Button_Settings", &kButtonKeys, L"CThemeButton", 0},
    {L"DialDlg/Button_Dial", &kButtonKeys, L"CThemeButton", 0},
    // Labels and image panels.
    {L"PbEditorDlg/CWnd_Storage", &kLabelKeys, L"CThemeWnd", 0},
    {L"PbEditorDlg/CWnd_Me", &kImagePanelKeys, L"CThemeWnd", 0},
    {L"PbEditorDlg/CWnd_Sim1", &kImagePanelKeys, L"CThemeWnd", 0},
    {L"PbEditorDlg/CWnd_Sim2", &kImagePanelKeys, L"CThemeWnd", 0},
    {L"SmsEditorDlg/CWnd_Storage", &kLabelKeys, L"CThemeWnd", 0},
    {L"SmsEditorDlg/CWnd_MailBox", &kLabelKeys, L"CThemeWnd", 0},
    {L"SmsEditorDlg/CWnd_Me", &kImagePanelKeys, L"CThemeWnd", 0},
    {L"SmsEditorDlg/CWnd_Sim1", &kImagePanelKeys, L"CThemeWnd", 0},
    {L"SmsEditorDlg/CWnd_Sim2", &kImagePanelKeys, L"CThemeWnd", 0},
    {L"SmsEditorDlg/CWnd_InBox", &kImagePanelKeys, L"CThemeWnd", 0},
    {L"SmsEditorDlg/CWnd_SentBox", &kImagePanelKeys, L"CThemeWnd", 0},
    {L"SmsEditorDlg/CWnd_DraftBox", &kImagePanelKeys, L"CThemeWnd", 0},
    {L"BackupDlg/CWnd_FileName", &kLabelKeys, L"CThemeWnd", 0},
    {L"DialDlg/CWnd_Connections", &kLabelKeys, L"CThemeWnd", 0},
    {L"DialDlg/CWnd_Sim", &kLabelKeys, L"CThemeWnd", 0},
    // Tool bars: phone book, SMS, SMS sender, calendar, notepad (asked for as "CLDEditorDlg"),
    // to-do and call history.
    {L"PbEditorDlg/ToolBar", &kToolBarKeys, L"CThemeToolBar", 5},
    {L"SmsEditorDlg/ToolBar", &kToolBarKeys, L"CThemeToolBar", 5},
    {L"SmsSendEditorDlg/ToolBar", &kToolBarKeys, L"CThemeToolBar", 1},
    {L"CldEditorDlg/ToolBar", &kToolBarKeys, L"CThemeToolBar", 5},
    {L"CLDEditorDlg/ToolBar", &kToolBarKeys, L"CThemeToolBar", 4},
    {L"TdlEditorDlg/ToolBar", &kToolBarKeys, L"CThemeToolBar", 4},
    {L"ChEditorDlg/ToolBar", &kToolBarKeys, L"CThemeToolBar", 4},
    // The rest.
    {L"SyncDlg/StatusBar", &kStatusBarKeys, L"CThemeStatusBarCtrl", 0},
    {L"Menu", &kMenuKeys, L"CThemeMenu", 0},
    {L"MainEditorDlg/TabControl", &kTabControlKeys, L"CThemeTabCtrl", 0},
    {L"PbEditorDlg/GridData", &kGridKeys, L"CThemeGridCtrl", 0},
    {L"SmsEditorDlg/GridData", &kGridKeys, L"CThemeGridCtrl", 0},
    {L"CldEditorDlg/GridData", &kGridKeys, L"CThemeGridCtrl", 0},
    {L"TdlEditorDlg/GridData", &kGridKeys, L"CThemeGridCtrl", 0},
    {L"NpEditorDlg/GridData", &kGridKeys, L"CThemeGridCtrl", 0},
    {L"General/GridData", &kGridKeys, L"CThemeGridCtrl", 0},
};

} // namespace theme_test
