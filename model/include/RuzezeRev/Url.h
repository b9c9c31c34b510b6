#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace RuzezeRev {

// A URL kept as its text; compared by that text.
class Url {
public:
    // The text when it parses as a URL reference (no blanks or control characters, not empty), else none.
    static std::optional<Url> fromString(std::string_view text);

    const std::string& absoluteString() const { return text_; }
    // The scheme in lower case ("https"), or empty when the text has none.
    std::string scheme() const;

    friend bool operator==(const Url& a, const Url& b);

private:
    explicit Url(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

} // namespace RuzezeRev
