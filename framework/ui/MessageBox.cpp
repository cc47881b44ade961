#include "MessageBox.h"

#include <mutex>
#include <utility>

namespace {

std::mutex hookLock;
MessageBoxHook installedHook;

MessageBoxHook CurrentHook() {
    std::lock_guard guard(hookLock);
    return installedHook;
}

} // namespace

int ShowMessageBox(const std::wstring& text, UINT type, HWND owner) {
    MessageBoxRequest request{owner, text, kMessageBoxCaption, type};
    // The hook is called outside the lock: a hook may itself be replaced or show another box.
    if (MessageBoxHook hook = CurrentHook()) {
        return hook(request);
    }
    return MessageBoxW(owner, request.text.c_str(), request.caption.c_str(), type);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard guard(hookLock);
    return std::exchange(installedHook, std::move(hook));
}
