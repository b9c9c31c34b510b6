#pragma once

#include "DateTimeText.h"
#include "RuzezeRev/Instant.h"
#include "RuzezeRev/Uuid.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace RuzezeRev {

// Writes the canonical pretty form straight into one string: two-space indentation,
// `"key" : value`, `{}` and `[]` for empty containers, slashes unescaped. The caller
// gives object keys in byte order; nesting is bounded by the document's schema.
class CanonicalJsonWriter {
public:
    explicit CanonicalJsonWriter(std::string& out) : out_(out) {}

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // Starts a member; its value follows.
    void key(std::string_view name) {
        separate();
        out_ += '"';
        out_.append(name);
        out_.append("\" : ", 4);
    }
    // Starts an element of an array; its value follows.
    void element() { separate(); }

    void string(std::string_view text);
    void integer(std::int64_t value) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        out_.append(buffer, static_cast<std::size_t>(end - buffer));
    }
    // Shortest digits that read back to the same value; the caller rejects non-finite values.
    // Zero is written "0" whatever its sign: "-0" reads back as the integer 0 anyway.
    // A whole value beyond 64 bits gets an exponent: in plain digits it would be an integer
    // literal that no 64-bit integer holds, which the reader refuses.
    void number(double value) {
        if (value == 0) value = 0;
        char buffer[32];
        const bool beyond64Bits = value >= 18446744073709551616.0 || value < -9223372036854775808.0;
        const auto end = beyond64Bits
                             ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr
                             : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        out_.append(buffer, static_cast<std::size_t>(end - buffer));
    }
    void boolean(bool value) { value ? out_.append("true", 4) : out_.append("false", 5); }
    void uuid(const Uuid& value);
    void instant(Instant value) {
        char buffer[DateTimeText::formattedLength + 2];
        buffer[0] = '"';
        DateTimeText::format(value, buffer + 1);
        buffer[DateTimeText::formattedLength + 1] = '"';
        out_.append(buffer, sizeof buffer);
    }

private:
    static constexpr std::size_t maxDepth = 16;

    void open(char bracket) {
        out_ += bracket;
        hasItems_[++depth_] = false;
    }
    void close(char bracket) {
        if (hasItems_[depth_--]) newline();
        out_ += bracket;
    }
    void separate() {
        if (hasItems_[depth_]) out_ += ',';
        hasItems_[depth_] = true;
        newline();
    }
    void newline() {
        out_ += '\n';
        out_.append(2 * depth_, ' ');
    }

    std::string& out_;
    std::size_t depth_ = 0;
    std::array<bool, maxDepth> hasItems_{};
};

} // namespace RuzezeRev
