/*
 * Builds IssuesError values through one factory per case and fixes the user-facing message at
 * construction from the case and its payload. Equality compares only the payload that its case
 * uses.
 */
#include "RuzezeRev/IssuesError.h"

#include "RuzezeRev/TextRules.h"

namespace RuzezeRev {

namespace {
// found and supported are read only for unsupportedSchemaVersion, and text only for the two
// failure cases; e.g. found 3 and supported 2 give "...format version 3, but this version of the
// app only reads up to version 2...".
std::string describe(IssuesError::Case c, std::int64_t found, std::int64_t supported, const std::string& text) {
    switch (c) {
    case IssuesError::Case::unsupportedSchemaVersion:
        return "This document uses issues format version " + std::to_string(found) +
               ", but this version of the app only reads up to version " + std::to_string(supported) +
               ". Update the app to open it.";
    case IssuesError::Case::decodingFailed: return "The issues document could not be read: " + text;
    case IssuesError::Case::encodingFailed: return "The issues document could not be written: " + text;
    case IssuesError::Case::missingSchemaVersion:
        return "The file does not declare a \"schemaVersion\" and is not a valid issues document.";
    case IssuesError::Case::missingOpenSection:
        return "The markdown file does not contain an \"## Open\" section and cannot be imported.";
    }
    // Reached only for a Case value outside the enumerators.
    return {};
}
} // namespace

IssuesError::IssuesError(Case c, std::int64_t found, std::int64_t supported, std::string text)
    : case_(c), found_(found), supported_(supported), text_(std::move(text)),
      description_(describe(c, found, supported, text_)) {}

IssuesError IssuesError::unsupportedSchemaVersion(std::int64_t found, std::int64_t supported) {
    // Cases without a number pass 0, and cases without a text pass an empty one.
    return IssuesError(Case::unsupportedSchemaVersion, found, supported, {});
}
IssuesError IssuesError::decodingFailed(std::string text) {
    return IssuesError(Case::decodingFailed, 0, 0, std::move(text));
}
IssuesError IssuesError::encodingFailed(std::string text) {
    return IssuesError(Case::encodingFailed, 0, 0, std::move(text));
}
IssuesError IssuesError::missingSchemaVersion() { return IssuesError(Case::missingSchemaVersion, 0, 0, {}); }
IssuesError IssuesError::missingOpenSection() { return IssuesError(Case::missingOpenSection, 0, 0, {}); }

bool operator==(const IssuesError& a, const IssuesError& b) {
    if (a.case_ != b.case_) return false;
    switch (a.case_) {
    case IssuesError::Case::unsupportedSchemaVersion: return a.found_ == b.found_ && a.supported_ == b.supported_;
    case IssuesError::Case::decodingFailed:
    // Failure texts are compared through TextRules::canonicallyEqual rather than byte by byte.
    case IssuesError::Case::encodingFailed: return TextRules::canonicallyEqual(a.text_, b.text_);
    case IssuesError::Case::missingSchemaVersion:
    // These cases carry no payload, so matching cases are enough.
    case IssuesError::Case::missingOpenSection: return true;
    }
    return false;
}

} // namespace RuzezeRev
