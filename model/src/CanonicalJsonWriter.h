#pragma once

#include "DateTimeText.h"
#include "RuzezeRev/Instant.h"
#include "RuzezeRev/Uuid.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace RuzezeRev {

// Writes the canonical pretty form straight into one string: two-space indentation,
// `"key" : value`, `{}` and `[]` for empty containers, slashes unescaped. The caller
// gives object keys in byte order; nesting is bounded by the document's schema.
// A value that the reader would refuse (text that is not UTF-8, a date-time outside the
// years 0000 to 9999) throws Failure, naming the place: "issues[3].labels[1]: ...".
class CanonicalJsonWriter {
public:
    struct Failure {
        std::string description;
    };

    explicit CanonicalJsonWriter(std::string& out, bool checkTexts = false) : out_(out), checkTexts_(checkTexts) {}

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // Starts a member; its value follows.
    void key(std::string_view name) {
        levels_[depth_].key = name;
        // The separator, the indentation and the quoted key in one append: keys are short.
        char buffer[96];
        const std::size_t indent = 2 * depth_;
        if (indent + name.size() + 7 > sizeof buffer) [[unlikely]] {
            separate();
            out_ += '"';
            out_.append(name);
            out_.append("\" : ", 4);
            return;
        }
        std::size_t n = 0;
        if (levels_[depth_].count++ != 0) buffer[n++] = ',';
        buffer[n++] = '\n';
        std::memset(buffer + n, ' ', indent);
        n += indent;
        buffer[n++] = '"';
        std::memcpy(buffer + n, name.data(), name.size());
        n += name.size();
        std::memcpy(buffer + n, "\" : ", 4);
        out_.append(buffer, n + 4);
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
        if (!DateTimeText::isWritable(value)) [[unlikely]]
            unwritableInstant(value);
        char buffer[DateTimeText::formattedLength + 2];
        buffer[0] = '"';
        DateTimeText::format(value, buffer + 1);
        buffer[DateTimeText::formattedLength + 1] = '"';
        out_.append(buffer, sizeof buffer);
    }

    // Where the value being written sits: "issues[3].labels[1]" (empty at the top level).
    std::string path() const;
    // Throws Failure for the value being written.
    [[noreturn]] void fail(std::string_view reason) const;

private:
    static constexpr std::size_t maxDepth = 16;

    // One open object or array: its member or element count and the last key written.
    struct Level {
        std::string_view key;
        std::size_t count = 0;
        bool isArray = false;
    };

    void open(char bracket) {
        out_ += bracket;
        levels_[++depth_] = Level{{}, 0, bracket == '['};
    }
    void close(char bracket) {
        if (levels_[depth_--].count != 0) newline();
        out_ += bracket;
    }
    void separate() {
        if (levels_[depth_].count++ != 0) out_ += ',';
        newline();
    }
    [[noreturn, gnu::cold, gnu::noinline]] void invalidUtf8(std::string_view text) const;
    [[noreturn, gnu::cold, gnu::noinline]] void unwritableInstant(Instant value) const;
    void newline() {
        out_ += '\n';
        out_.append(2 * depth_, ' ');
    }

    std::string& out_;
    bool checkTexts_;
    std::size_t depth_ = 0;
    std::array<Level, maxDepth> levels_{};
};

} // namespace RuzezeRev
