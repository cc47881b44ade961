/*
 * Holds CTavikApp's wiring, state flags and settings entry points: the port name behind its own
 * lock, the storage support and page flags, and the settings load and save forwarded to
 * Settings.cpp.
 */
#include "TavikApp.h"

#include "Settings.h"

#include "ui/MessageBox.h"

CTavikApp::CTavikApp(QuorviFactory portServerFactory) : portLink_(std::move(portServerFactory)) {}

// The progress window calls back into this object (pause, abort); it goes while everything it
// may call is still alive.
CTavikApp::~CTavikApp() {
    progressWindow_.reset();
}

bool CTavikApp::CreateOperationEvents() {
    return events_.Create();
}

void CTavikApp::StartProcessLog(const std::wstring& path) {
    processLog_.Start(path, GetTickCount());
}

int CTavikApp::IsPhoneConnected() const {
    return !GetPortName().empty() && connected_ == 1 ? 1 : 0;
}

std::wstring CTavikApp::GetPortName() const {
    // A copy is returned under the lock because SetPortName may run on another thread at the same
    // moment.
    std::lock_guard guard(portNameLock_);
    return portName_;
}

void CTavikApp::SetPortName(const std::wstring& name) {
    std::lock_guard guard(portNameLock_);
    portName_ = name;
}

void CTavikApp::SetListSupport(int type) {
    // Type 1 refills every flag with 1 first, so nothing from an earlier type survives, then
    // clears the four storages. Any type other than 0 or 1 leaves the flags as they were.
    if (type == 0) {
        listSupported_.fill(1);
    } else if (type == 1) {
        listSupported_.fill(1);
        for (StorageIndex unsupported :
             {kStorageChMissed, kStorageChReceived, kStorageChDialed, kStorageNotepad}) {
            listSupported_[unsupported] = 0;
        }
    }
}

int CTavikApp::IsPageActive(int index) const {
    // An out-of-range index counts as active and never reads past the array.
    if (index < 0 || index >= kPageCount) {
        return 1;
    }
    return pageFlags_[index] != kPageNotChosen ? 1 : 0;
}

void CTavikApp::SetPageFlag(int index, int flag) {
    // An out-of-range index is ignored.
    if (index >= 0 && index < kPageCount) {
        pageFlags_[index] = flag;
    }
}

void CTavikApp::FreeRecordLists() {
    // Empties the records but keeps every list in place, so GetRecordList references stay valid.
    for (RecordList& list : recordLists_) {
        list.clear();
    }
}

void CTavikApp::LoadSettings() {
    ::LoadSettings(settings_);
}

// The dial-up page then shows the password empty, and asks for it again when dialling.
void CTavikApp::ReportUnreadableSettings() {
    if (settings_.Dial.PasswordUnreadable) {
        ShowMessageBox(GetText(kStrDialPasswordUnreadable));
    }
}

void CTavikApp::SaveSettings() {
    ::SaveSettings(settings_);
}
