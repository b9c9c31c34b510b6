#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RuzezeRev {

// A 128-bit identifier. Written in the file as 8-4-4-4-12 upper-case hex.
class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Uuid() = default;
    constexpr explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // A new random version-4 UUID.
    static Uuid random();
    // Accepts the 36-character hyphenated form with hex digits of either case.
    static std::optional<Uuid> fromString(std::string_view text);

    // The 36-character hyphenated form, digits in upper case.
    std::string uuidString() const;
    const Bytes& bytes() const { return bytes_; }

    friend bool operator==(const Uuid&, const Uuid&) = default;
    friend auto operator<=>(const Uuid&, const Uuid&) = default;

private:
    Bytes bytes_{};
};

} // namespace RuzezeRev

template <>
struct std::hash<RuzezeRev::Uuid> {
    std::size_t operator()(const RuzezeRev::Uuid& uuid) const noexcept;
};
