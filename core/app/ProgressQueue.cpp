#include "ProgressQueue.h"

#include "EngineMessages.h"

namespace {

// A position that moves the bar within its range; done 0 sets the range and must be shown.
bool IsBarStep(const ProgressMessage& message) {
    return message.message == kWmProgressPosition && message.lParam != 0;
}

} // namespace

void CProgressQueue::Add(const ProgressMessage& message) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!pending_.empty() && IsBarStep(message) && IsBarStep(pending_.back())) {
        pending_.back() = message;
    } else {
        pending_.push_back(message);
    }
}

std::vector<ProgressMessage> CProgressQueue::Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ProgressMessage> taken;
    taken.swap(pending_);
    return taken;
}
