/*
 * Builds a feedback message for the support address and hands it to the mail app as a mailto URL.
 * The subject carries the feedback type in brackets. The body appends the app's name and version
 * from the bundle and the system name and release from uname. sendFeedback builds the URL and asks
 * the opener to open it, and it dismisses the view only when the open succeeds; cancel dismisses
 * without sending.
 */
#include "SnagwellViews/FeedbackView.h"

#include "SnagwellViews/AboutView.h"

#include "PlatformCore/PercentEncoding.h"

#include <RuzezeRev/TextRules.h>

#include <sys/utsname.h>

#include <charconv>

namespace Snagwell {

using RuzezeRev::TextRules::trimBlanks;

std::string_view rawValue(FeedbackType type) {
    switch (type) {
    case FeedbackType::bug: return "Bug Report";
    case FeedbackType::feature: return "Feature Request";
    }
    // Reached only for a value outside the enumeration, which falls back to the bug label.
    return "Bug Report";
}

// Matches the exact label text, so a label with other case or spacing gives none.
std::optional<FeedbackType> feedbackTypeFromRawValue(std::string_view text) {
    for (FeedbackType type : allFeedbackTypes)
        if (rawValue(type) == text) return type;
    return std::nullopt;
}

FeedbackView::SystemVersion FeedbackView::SystemVersion::current() {
    utsname info{};
    // When uname fails, the version reads Linux 0.0.0.
    if (uname(&info) != 0) return SystemVersion{"Linux", 0, 0, 0};
    return fromRelease(info.sysname, info.release);
}

// Parses up to three dot-separated numbers from the start of the release. "6.8.0-31-generic" gives
// 6, 8, 0, and "6.8-rc1" stops at the dash, leaving the patch at 0. A part that does not parse is
// set to 0 and ends the loop.
FeedbackView::SystemVersion FeedbackView::SystemVersion::fromRelease(std::string name, std::string_view release) {
    SystemVersion version{std::move(name), 0, 0, 0};
    int* parts[] = {&version.major, &version.minor, &version.patch};
    std::size_t at = 0;
    for (int* part : parts) {
        const char* begin = release.data() + at;
        const char* end = release.data() + release.size();
        const auto [stop, error] = std::from_chars(begin, end, *part);
        if (error != std::errc()) {
            *part = 0;
            break;
        }
        at = static_cast<std::size_t>(stop - release.data());
        // Any character other than a dot after a number ends the parse, and later parts stay at
        // zero.
        if (at >= release.size() || release[at] != '.') break;
        ++at;
    }
    return version;
}

// A subject or message made only of blanks counts as empty.
bool FeedbackView::canSend() const { return !trimBlanks(subject).empty() && !trimBlanks(message).empty(); }

std::string FeedbackView::appName(const Platform::BundleInfo& bundle) { return AboutView::appName(bundle); }

std::string FeedbackView::detailsFooter() {
    return "Your feedback will be sent to " + std::string(supportAddress) + " via your mail app.";
}

std::string FeedbackView::subjectLine() const {
    // Appended piece by piece: gcc 12 misreads `"[" + std::string(...)` as an overlapping copy (-Wrestrict).
    std::string line = "[";
    line += rawValue(feedbackType);
    line += "] ";
    line += trimBlanks(subject);
    return line;
}

std::string FeedbackView::body() const {
    const Platform::BundleInfo& bundle = environment_.bundle;
    const SystemVersion& system = environment_.system;
    const std::string appLine =
        appName(bundle) + " " + AboutView::shortVersion(bundle) + " (" + AboutView::buildVersion(bundle) + ")";
    const std::string systemLine = system.name + " " + std::to_string(system.major) + "." +
                                   std::to_string(system.minor) + "." + std::to_string(system.patch);
    // The trimmed message comes first, then a separator line, then the app line and the system
    // line.
    return std::string(trimBlanks(message)) + "\n\n---\n" + appLine + "\n" + systemLine;
}

std::optional<std::string> FeedbackView::feedbackURL() const {
    return mailtoURL(supportAddress, {{"subject", subjectLine()}, {"body", body()}});
}

void FeedbackView::sendFeedback() {
    const std::optional<std::string> url = feedbackURL();
    if (!url) return;
    // When the opener reports failure, the view stays open.
    if (!environment_.openURL.openURL(*url)) return;
    if (environment_.dismiss) environment_.dismiss();
}

void FeedbackView::cancel() {
    if (environment_.dismiss) environment_.dismiss();
}

std::optional<std::string> FeedbackView::mailtoURL(std::string_view address,
                                                   const std::vector<std::pair<std::string, std::string>>& queryItems) {
    // One local part and one domain of printable ASCII without URL delimiters.
    const std::size_t at = address.find('@');
    // Exactly one @, and it is neither the first nor the last character.
    if (at == 0 || at == std::string_view::npos || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string_view::npos)
        return std::nullopt;
    for (char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // Control characters, space, non-ASCII bytes and these URL delimiters all reject the
        // address.
        if (byte <= 0x20 || byte >= 0x7F || c == '?' || c == '#' || c == '%' || c == '&' || c == '/' || c == ',')
            return std::nullopt;
    }
    std::string url = "mailto:" + std::string(address);
    char separator = '?';
    // The first item follows a question mark and later items follow an ampersand, as in
    // mailto:a@b?subject=...&body=....
    for (const auto& [name, value] : queryItems) {
        url += separator;
        // Both the name and the value go through percent encoding before joining the URL.
        url += Platform::PercentEncoding::encode(name);
        url += '=';
        url += Platform::PercentEncoding::encode(value);
        separator = '&';
    }
    return url;
}

} // namespace Snagwell
