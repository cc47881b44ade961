/*
 * Splits the program's bytes into command lines, hands each finished line to the responder, and
 * queues the reply until it is due. Available and Read first move due replies into the ready
 * buffer. Once the line is down, writes are refused and reads reset everything.
 */
#include "SimLine.h"

#include <algorithm>

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

} // namespace

bool CSimLine::Write(const void* bytes, size_t count) {
    if (IsDown())
        return false;
    const char* data = static_cast<const char*>(bytes);
    // Checked on every byte because a command earlier in this buffer can take the line down,
    // leaving the rest unprocessed.
    for (size_t i = 0; i < count && !IsDown(); ++i) {
        char c = data[i];
        if (c == kCarriageReturn) {
            EndLine();
        } else if (c == kLineFeed) {
            continue;
        } else if (line_.size() < kMaxLineLength) {
            line_ += c;
        } else {
            // Bytes past the limit are dropped, but the flag makes the line be answered as
            // overlong when it ends.
            overlong_ = true;
        }
    }
    return true;
}

void CSimLine::EndLine() {
    // A bare carriage return sends nothing to the responder.
    if (line_.empty() && !overlong_)
        return;
    SimResponse_s response = responder_.Respond(line_, overlong_);
    line_.clear();
    overlong_ = false;
    if (response.bytes.empty())
        return;
    // A reply never overtakes one sent before it, however short its own delay.
    Clock::time_point due = Clock::now() + std::chrono::milliseconds(response.delayMs);
    if (!pending_.empty())
        due = std::max(due, pending_.back().due);
    pending_.push_back({due, std::move(response.bytes)});
}

void CSimLine::MoveDueReplies() {
    Clock::time_point now = Clock::now();
    while (!pending_.empty() && pending_.front().due <= now) {
        ready_ += pending_.front().bytes;
        pending_.pop_front();
    }
}

size_t CSimLine::Available() {
    if (IsDown())
        Reset();
    MoveDueReplies();
    return ready_.size();
}

std::string CSimLine::Read(size_t max) {
    if (IsDown())
        Reset();
    MoveDueReplies();
    size_t count = std::min(max, ready_.size());
    std::string bytes = ready_.substr(0, count);
    ready_.erase(0, count);
    return bytes;
}

CSimLine::Clock::time_point CSimLine::NextDue() const {
    return pending_.empty() ? Clock::time_point::max() : pending_.front().due;
}

void CSimLine::DiscardDue() {
    MoveDueReplies();
    ready_.clear();
}

void CSimLine::Reset() {
    line_.clear();
    overlong_ = false;
    pending_.clear();
    ready_.clear();
}
