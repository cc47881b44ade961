// Cursor positions of an XML document kept under names, hashed into seven buckets by the sum of
// the name's code units.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class XmlSavedLevel { kParent, kMain, kChild };

struct XmlSavedPos_s {
    std::wstring name;
    int position = 0;
    XmlSavedLevel level = XmlSavedLevel::kParent;
};

class XmlSavedPositions {
public:
    // A name saved before is overwritten.
    void Save(std::wstring_view name, int position, XmlSavedLevel level);
    std::optional<XmlSavedPos_s> Find(std::wstring_view name) const;
    void Clear();

private:
    static constexpr size_t kBucketCount = 7;
    static size_t BucketOf(std::wstring_view name);

    std::array<std::vector<XmlSavedPos_s>, kBucketCount> buckets_;
};
