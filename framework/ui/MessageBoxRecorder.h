// For tests: while a CMessageBoxRecorder lives, every message box is answered with its preset
// button instead of being shown, and its text is recorded.
#pragma once

#include "MessageBox.h"

#include <mutex>
#include <string>
#include <vector>

class CMessageBoxRecorder {
public:
    explicit CMessageBoxRecorder(int answer = IDOK)
        : previous_(SetMessageBoxHook([this, answer](const MessageBoxRequest& request) {
              std::lock_guard guard(lock_);
              requests_.push_back(request);
              return answer;
          })) {}
    ~CMessageBoxRecorder() { SetMessageBoxHook(previous_); }
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    std::vector<std::wstring> Texts() const {
        std::lock_guard guard(lock_);
        std::vector<std::wstring> texts;
        for (const MessageBoxRequest& request : requests_) {
            texts.push_back(request.text);
        }
        return texts;
    }

    std::vector<MessageBoxRequest> Requests() const {
        std::lock_guard guard(lock_);
        return requests_;
    }

private:
    mutable std::mutex lock_;
    std::vector<MessageBoxRequest> requests_;
    MessageBoxHook previous_;
};
