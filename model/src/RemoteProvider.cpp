/*
 * Maps a provider's raw text to one of two known cases, or to an "other" case that keeps the text,
 * and gives back its raw and display names. Equality, the two case tests and the hash all go
 * through the raw value under canonical equivalence, so equal providers hash alike.
 */
#include "RuzezeRev/RemoteProvider.h"

#include "RuzezeRev/TextRules.h"

namespace RuzezeRev {

namespace {
constexpr std::string_view githubRaw = "github";
constexpr std::string_view azureDevOpsRaw = "azureDevOps";
} // namespace

// The match is exact, byte for byte. Any other text, "GitHub" or "github " included, becomes the
// other case and keeps the text as written.
RemoteProvider RemoteProvider::fromRawValue(std::string_view text) {
    if (text == githubRaw) return github();
    if (text == azureDevOpsRaw) return azureDevOps();
    return other(std::string(text));
}

const std::vector<RemoteProvider>& RemoteProvider::selectableCases() {
    static const std::vector<RemoteProvider> cases{github(), azureDevOps()};
    return cases;
}

// For the other case the switch breaks out and the stored text is returned as it is.
std::string_view RemoteProvider::rawValue() const {
    switch (case_) {
    case Case::github: return githubRaw;
    case Case::azureDevOps: return azureDevOpsRaw;
    case Case::other: break;
    }
    return text_;
}

std::string_view RemoteProvider::displayName() const {
    switch (case_) {
    case Case::github: return "GitHub";
    case Case::azureDevOps: return "Azure DevOps";
    case Case::other: break;
    }
    return text_;
}

// These tests compare the raw value, not the case, so they follow the same rule as operator==.
bool RemoteProvider::isGitHub() const { return TextRules::canonicallyEqual(rawValue(), githubRaw); }
bool RemoteProvider::isAzureDevOps() const { return TextRules::canonicallyEqual(rawValue(), azureDevOpsRaw); }

bool operator==(const RemoteProvider& a, const RemoteProvider& b) {
    return TextRules::canonicallyEqual(a.rawValue(), b.rawValue());
}

} // namespace RuzezeRev

std::size_t std::hash<RuzezeRev::RemoteProvider>::operator()(const RuzezeRev::RemoteProvider& provider) const noexcept {
    // Over the NFC form, so that canonically equal raw values hash alike.
    return std::hash<std::string>{}(RuzezeRev::TextRules::nfc(provider.rawValue()));
}
