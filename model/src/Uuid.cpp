#include "RuzezeRev/Uuid.h"

#include <cstdlib>
#include <cstring>

#include <pthread.h>

namespace RuzezeRev {

namespace {
constexpr char upperHex[] = "0123456789ABCDEF";

// Hex digit values by byte; 0xFF marks every other byte. Reading is on the file's hot path.
constexpr std::array<std::uint8_t, 256> hexTable = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(0xFF);
    for (int i = 0; i < 10; ++i) table[static_cast<std::size_t>('0' + i)] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        table[static_cast<std::size_t>('a' + i)] = static_cast<std::uint8_t>(10 + i);
        table[static_cast<std::size_t>('A' + i)] = static_cast<std::uint8_t>(10 + i);
    }
    return table;
}();

// Offsets of the 16 byte pairs within the 36-character form.
constexpr std::array<std::uint8_t, 16> pairOffsets{0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};

constexpr bool isHyphenPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

// Kernel randomness taken a block at a time: one system call per UUID was most of the cost of
// an import that gives thousands of issues and comments their identifiers. Each thread has
// its own block; a forked child drops the one it inherited, so that it cannot repeat the
// parent's identifiers.
class RandomBlock {
public:
    static RandomBlock& ofThisThread() {
        static const int registered = pthread_atfork(nullptr, nullptr, [] { ofThisThread().used_ = blockSize; });
        (void)registered;
        thread_local RandomBlock block;
        return block;
    }

    void take(std::uint8_t* out, std::size_t count) {
        if (blockSize - used_ < count) {
            // The C library's generator reads the kernel's and never fails.
            arc4random_buf(bytes_.data(), blockSize);
            used_ = 0;
        }
        std::memcpy(out, bytes_.data() + used_, count);
        used_ += count;
    }

private:
    static constexpr std::size_t blockSize = 4096;
    std::array<std::uint8_t, blockSize> bytes_;
    std::size_t used_ = blockSize;
};
} // namespace

Uuid Uuid::random() {
    Bytes bytes;
    RandomBlock::ofThisThread().take(bytes.data(), bytes.size());
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::fromString(std::string_view text) {
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    Bytes bytes{};
    unsigned invalid = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint8_t high = hexTable[static_cast<unsigned char>(text[pairOffsets[i]])];
        const std::uint8_t low = hexTable[static_cast<unsigned char>(text[pairOffsets[i] + 1u])];
        invalid |= high | low;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    if (invalid & 0xF0) return std::nullopt;
    return Uuid(bytes);
}

std::string Uuid::uuidString() const {
    std::string text(36, '-');
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        if (isHyphenPosition(pos)) ++pos;
        text[pos++] = upperHex[bytes_[i] >> 4];
        text[pos++] = upperHex[bytes_[i] & 0x0F];
    }
    return text;
}

} // namespace RuzezeRev

std::size_t std::hash<RuzezeRev::Uuid>::operator()(const RuzezeRev::Uuid& uuid) const noexcept {
    std::uint64_t high;
    std::uint64_t low;
    std::memcpy(&high, uuid.bytes().data(), 8);
    std::memcpy(&low, uuid.bytes().data() + 8, 8);
    return std::hash<std::uint64_t>{}(high ^ (low * 0x9E3779B97F4A7C15ULL));
}
