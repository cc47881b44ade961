// Seeded mutations of valid inputs, for tests that feed outside input to a reader.
//
//   #include "Mutator.h"
//   using namespace tavik::mutation;
//   const std::vector<Bytes> samples = {BytesOf("<a x='1'>b</a>"), ...};
//   Mutator mutator(kSeed);                          // the same seed gives the same inputs
//   for (int round = 0; round < 10000; ++round) {
//       Bytes input = mutator.Mutate(samples);        // one to four changes of a sample
//       GuardedBuffer<uint8_t> guarded(input);       // reading one byte past the end faults
//       ReadSomething(guarded.data(), guarded.size());
//   }
//
// Print the seed and the round in a failure message (SCOPED_TRACE), so that the failing input
// can be rebuilt. Mutations: bit flips, byte changes, truncations, insertions (random bytes or a
// piece of a sample), erasures, duplications and splices of two samples.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace tavik::mutation {

using Bytes = std::vector<uint8_t>;

inline Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// splitmix64: small, fast and the same on every compiler, unlike the standard distributions.
class Mutator {
public:
    explicit Mutator(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number in [0, bound); 0 when bound is 0.
    size_t Below(size_t bound) { return bound == 0 ? 0 : static_cast<size_t>(Next() % bound); }

    // One sample, possibly spliced with another, then changed one to four times.
    Bytes Mutate(const std::vector<Bytes>& samples) {
        if (samples.empty()) {
            return {};
        }
        Bytes input = samples[Below(samples.size())];
        if (samples.size() > 1 && Below(4) == 0) {
            input = Splice(input, samples[Below(samples.size())]);
        }
        const size_t changes = 1 + Below(4);
        for (size_t i = 0; i < changes; ++i) {
            MutateOnce(input, samples);
        }
        return input;
    }

    void FlipBit(Bytes& input) {
        if (!input.empty()) {
            input[Below(input.size())] ^= static_cast<uint8_t>(1u << Below(8));
        }
    }

    // Bytes that readers treat specially are more likely than the rest.
    void ChangeByte(Bytes& input) {
        static constexpr uint8_t kInteresting[] = {0x00, 0x0A, 0x0D, 0x20, '"',  '&',  '\'', '/',
                                                   ';',  '<',  '=',  '>',  '?',  '!',  '[',  ']',
                                                   '-',  0x7F, 0x80, 0xBF, 0xC0, 0xE0, 0xF0, 0xFF};
        if (input.empty()) {
            return;
        }
        const size_t at = Below(input.size());
        input[at] = Below(2) == 0 ? kInteresting[Below(std::size(kInteresting))]
                                  : static_cast<uint8_t>(Next());
    }

    void Truncate(Bytes& input) { input.resize(Below(input.size() + 1)); }

    void InsertRandom(Bytes& input) {
        const size_t count = 1 + Below(8);
        Bytes inserted(count);
        for (auto& byte : inserted) {
            byte = static_cast<uint8_t>(Next());
        }
        input.insert(input.begin() + Below(input.size() + 1), inserted.begin(), inserted.end());
    }

    // Inserts a piece of source (which may be the input itself).
    void InsertPiece(Bytes& input, const Bytes& source) {
        if (source.empty()) {
            return;
        }
        const size_t from = Below(source.size());
        const size_t count = 1 + Below(source.size() - from);
        const Bytes piece(source.begin() + from, source.begin() + from + count);
        input.insert(input.begin() + Below(input.size() + 1), piece.begin(), piece.end());
    }

    void Erase(Bytes& input) {
        if (input.empty()) {
            return;
        }
        const size_t from = Below(input.size());
        const size_t count = 1 + Below(std::min<size_t>(input.size() - from, 16));
        input.erase(input.begin() + from, input.begin() + from + count);
    }

    // The start of first joined to the end of second.
    Bytes Splice(const Bytes& first, const Bytes& second) {
        Bytes joined(first.begin(), first.begin() + Below(first.size() + 1));
        joined.insert(joined.end(), second.begin() + Below(second.size() + 1), second.end());
        return joined;
    }

private:
    void MutateOnce(Bytes& input, const std::vector<Bytes>& samples) {
        switch (Below(7)) {
        case 0:
            FlipBit(input);
            break;
        case 1:
            ChangeByte(input);
            break;
        case 2:
            Truncate(input);
            break;
        case 3:
            InsertRandom(input);
            break;
        case 4:
            InsertPiece(input, Bytes(input));
            break;
        case 5:
            InsertPiece(input, samples[Below(samples.size())]);
            break;
        default:
            Erase(input);
            break;
        }
    }

    uint64_t state_;
};

// A copy of some elements placed so that they end exactly where an inaccessible page begins:
// a reader that looks one element past the end faults at once instead of reading stale memory.
template <typename T> class GuardedBuffer {
public:
    explicit GuardedBuffer(const std::vector<T>& elements)
        : GuardedBuffer(elements.data(), elements.size()) {}

    GuardedBuffer(const T* elements, size_t count) : count_(count) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        const size_t page = info.dwPageSize;
        const size_t bytes = count * sizeof(T);
        const size_t readable = (bytes + page - 1) / page * page;
        base_ = static_cast<uint8_t*>(
            VirtualAlloc(nullptr, readable + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (base_ == nullptr) {
            count_ = 0;
            return;
        }
        DWORD old = 0;
        VirtualProtect(base_ + readable, page, PAGE_NOACCESS, &old);
        data_ = reinterpret_cast<T*>(base_ + readable - bytes);
        if (bytes != 0) {
            std::memcpy(data_, elements, bytes);
        }
    }

    ~GuardedBuffer() {
        if (base_ != nullptr) {
            VirtualFree(base_, 0, MEM_RELEASE);
        }
    }

    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    const T* data() const { return data_; }
    size_t size() const { return count_; }

private:
    uint8_t* base_ = nullptr;
    T* data_ = nullptr;
    size_t count_;
};

} // namespace tavik::mutation
