/*
 * Start-up parts of CTavikApp: attaching the language selection and its text lookup, resetting the
 * connection state, and loading the phone and dial-up databases. LoadLanguageDll and SetLanguage
 * do nothing, and the dial-up database is absent, until AttachLanguage has run.
 */
#include "TavikApp.h"

#include "PathUtil.h"
#include "ZentabrelClient.h"
#include "ui/MessageBox.h"

namespace {

constexpr int kStartPhoneType = 1;

} // namespace

void CTavikApp::AttachLanguage(CPelvarostClient& texts, CDialDatabase& dialDatabase) {
    dialDatabase_ = &dialDatabase;
    language_ = std::make_unique<CLanguageSelection>(settings_.Language, texts, dialDatabase,
                                                     GetAppDir());
    // The lookup keeps a reference to texts, so texts must outlive every GetText call of the app.
    SetTextLookup([&texts](int textId) { return texts.GetText(textId); });
}

void CTavikApp::LoadLanguageDll() {
    if (language_) {
        language_->LoadLanguageDll();
    }
}

void CTavikApp::ExitEngine() {
    progressWindow_.reset();
    events_.Close();
}

void CTavikApp::SetLanguage(int id, const std::wstring& name) {
    if (language_) {
        language_->SetLanguage(id, name);
    }
}

void CTavikApp::GetLanguage(int& id, std::wstring& name) const {
    id = settings_.Language.LanguageId;
    name = settings_.Language.LanguageName;
}

void CTavikApp::ResetForStart() {
    identify_ = 1;
    phoneType_ = kStartPhoneType;
    connected_ = 0;
    uiEnabled_ = 1;
    busy_ = 0;
    phoneBookReadPending_ = 1;
    smsReadPending_ = 1;
    clearStorageRequest_ = 0;
}

int CTavikApp::LoadPhoneDatabase() {
    const int result = phoneDatabase_.Load(
        GetAppDir() + kPhoneDatabaseFileName,
        [](const std::wstring& codedPath, const std::wstring& plainPath) {
            CZentabrelClient coder;
            return coder.Decode(codedPath, plainPath);
        });
    if (result != 0) {
        ShowMessageBox(GetText(kStrDatabaseError), MB_OK, GetMainWindow());
    }
    return result;
}

const CDialDatabase& CTavikApp::GetDialDatabase() const {
    // Before AttachLanguage, callers get an empty database that lives for the rest of the program.
    static const CDialDatabase none;
    return dialDatabase_ != nullptr ? *dialDatabase_ : none;
}

int CTavikApp::LoadDialDatabase() {
    if (dialDatabase_ == nullptr) {
        return kDialDbNotLoaded;
    }
    return ::LoadDialDatabase(*dialDatabase_, GetAppDir(), settings_.Language.LanguageId);
}
