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
    for (size_t i = 0; i < count && !IsDown(); ++i) {
        char c = data[i];
        if (c == kCarriageReturn) {
            EndLine();
        } else if (c == kLineFeed) {
            continue;
        } else if (m_line.size() < kMaxLineLength) {
            m_line += c;
        } else {
            m_overlong = true;
        }
    }
    return true;
}

void CSimLine::EndLine() {
    if (m_line.empty() && !m_overlong)
        return;
    SimResponse_s response = m_responder.Respond(m_line, m_overlong);
    m_line.clear();
    m_overlong = false;
    if (response.bytes.empty())
        return;
    // A reply never overtakes one sent before it, however short its own delay.
    Clock::time_point due = Clock::now() + std::chrono::milliseconds(response.delayMs);
    if (!m_pending.empty())
        due = std::max(due, m_pending.back().due);
    m_pending.push_back({due, std::move(response.bytes)});
}

void CSimLine::MoveDueReplies() {
    Clock::time_point now = Clock::now();
    while (!m_pending.empty() && m_pending.front().due <= now) {
        m_ready += m_pending.front().bytes;
        m_pending.pop_front();
    }
}

size_t CSimLine::Available() {
    if (IsDown())
        Reset();
    MoveDueReplies();
    return m_ready.size();
}

std::string CSimLine::Read(size_t max) {
    if (IsDown())
        Reset();
    MoveDueReplies();
    size_t count = std::min(max, m_ready.size());
    std::string bytes = m_ready.substr(0, count);
    m_ready.erase(0, count);
    return bytes;
}

CSimLine::Clock::time_point CSimLine::NextDue() const {
    return m_pending.empty() ? Clock::time_point::max() : m_pending.front().due;
}

void CSimLine::DiscardDue() {
    MoveDueReplies();
    m_ready.clear();
}

void CSimLine::Reset() {
    m_line.clear();
    m_overlong = false;
    m_pending.clear();
    m_ready.clear();
}
