/*
 * Keeps saved cursor positions in a small hash table. Each name falls into one of kBucketCount
 * buckets by the sum of its 16-bit units, and each bucket is searched linearly by exact name.
 */
#include "XmlSavedPositions.h"

size_t XmlSavedPositions::BucketOf(std::wstring_view name) {
    size_t sum = 0;
    for (wchar_t unit : name) {
        // For example, "ab" gives 97 + 98 = 195, and 195 % 7 = 6.
        sum += static_cast<uint16_t>(unit);
    }
    return sum % kBucketCount;
}

void XmlSavedPositions::Save(std::wstring_view name, int position, XmlSavedLevel level) {
    auto& bucket = buckets_[BucketOf(name)];
    // An existing name is updated in place, so each name is stored only once.
    for (auto& entry : bucket) {
        if (entry.name == name) {
            entry.position = position;
            entry.level = level;
            return;
        }
    }
    bucket.push_back(XmlSavedPos_s{std::wstring(name), position, level});
}

std::optional<XmlSavedPos_s> XmlSavedPositions::Find(std::wstring_view name) const {
    for (const auto& entry : buckets_[BucketOf(name)]) {
        if (entry.name == name) {
            // Returns a copy of the entry, not a reference into the bucket.
            return entry;
        }
    }
    return std::nullopt;
}

void XmlSavedPositions::Clear() {
    for (auto& bucket : buckets_) {
        bucket.clear();
    }
}
