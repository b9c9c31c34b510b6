#pragma once

// The feedback form as plain logic: its kind, summary and details, when it may
// be sent, and the mailto URL that hands the message to the user's mail
// program. Nothing is sent or stored by the application itself.

#include "PlatformCore/BundleInfo.h"
#include "PlatformCore/UrlOpener.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Snagwell {

enum class FeedbackType { bug, feature };

std::string_view rawValue(FeedbackType type);
// Only an exact, case-sensitive raw value gives a type.
std::optional<FeedbackType> feedbackTypeFromRawValue(std::string_view text);
inline constexpr std::array<FeedbackType, 2> allFeedbackTypes{FeedbackType::bug, FeedbackType::feature};

class FeedbackView {
public:
    static constexpr int width = 500;
    static constexpr int minimumDetailsHeight = 120;
    static constexpr int buttonRowHorizontalPadding = 20;
    static constexpr int buttonRowVerticalPadding = 14;

    // Where feedback goes: the mailto recipient and the address named under "Details".
    static constexpr std::string_view supportAddress = "support@snagwell.example";

    // The running system's name and version, for the last line of the message.
    struct SystemVersion {
        std::string name;
        int major = 0;
        int minor = 0;
        int patch = 0;
        // The kernel's name and release as uname(2) reports them ("Linux", 6.1.0).
        static SystemVersion current();
        // The first three dot-separated numbers of a release text; missing ones are 0.
        static SystemVersion fromRelease(std::string name, std::string_view release);
        friend bool operator==(const SystemVersion&, const SystemVersion&) = default;
    };

    struct Environment {
        Platform::UrlOpener& openURL;
        std::function<void()> dismiss;
        const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
        SystemVersion system = SystemVersion::current();
    };

    explicit FeedbackView(Environment environment) : environment_(std::move(environment)) {}

    FeedbackType feedbackType = FeedbackType::bug;
    std::string subject;
    std::string message;

    // Summary and details both non-empty once blanks (tabs, Zs) are trimmed; line breaks count.
    bool canSend() const;
    static std::string appName(const Platform::BundleInfo& bundle);
    static std::string detailsFooter();

    // "[Bug Report] " + the trimmed summary.
    std::string subjectLine() const;
    // The trimmed details, an empty line, "---", the app line and the system line.
    std::string body() const;
    // The mailto URL of the message; none when it cannot be formed.
    std::optional<std::string> feedbackURL() const;

    // Opens the message in the mail program and closes the window. The window
    // stays open (and keeps the texts) when the URL cannot be formed or the
    // system has no handler for it.
    void sendFeedback();
    void cancel();

    // "mailto:" + address + "?" + items, each name and value percent-encoded so
    // that no text of the user can add, end or change a header; none for an
    // address that is not a plain mailbox.
    static std::optional<std::string> mailtoURL(std::string_view address,
                                                const std::vector<std::pair<std::string, std::string>>& queryItems);

private:
    Environment environment_;
};

} // namespace Snagwell
