/*
 * An exception holding one of five cases, created only through the static factories because the
 * constructor is private. The found and supported numbers belong to unsupportedSchemaVersion, and
 * the text belongs to decodingFailed and encodingFailed. what() and errorDescription() both return
 * the one stored description.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace RuzezeRev {

// The one error type of the library; `errorDescription()` is what users see.
class IssuesError : public std::exception {
public:
    enum class Case {
        unsupportedSchemaVersion,
        decodingFailed,
        encodingFailed,
        missingSchemaVersion,
        missingOpenSection
    };

    static IssuesError unsupportedSchemaVersion(std::int64_t found, std::int64_t supported);
    static IssuesError decodingFailed(std::string text);
    static IssuesError encodingFailed(std::string text);
    static IssuesError missingSchemaVersion();
    static IssuesError missingOpenSection();

    Case kind() const { return case_; }
    std::int64_t found() const { return found_; }
    std::int64_t supported() const { return supported_; }
    // The payload of decodingFailed and encodingFailed.
    const std::string& text() const { return text_; }

    const std::string& errorDescription() const { return description_; }
    // The pointer belongs to description_, so it stays valid only while this error object is
    // alive.
    const char* what() const noexcept override { return description_.c_str(); }

    friend bool operator==(const IssuesError& a, const IssuesError& b);

private:
    IssuesError(Case c, std::int64_t found, std::int64_t supported, std::string text);
    Case case_;
    std::int64_t found_ = 0;
    std::int64_t supported_ = 0;
    std::string text_;
    std::string description_;
};

} // namespace RuzezeRev
