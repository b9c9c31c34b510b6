#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace RuzezeRev {

// The tracker of a remote link: an open vocabulary that keeps any provider name.
class RemoteProvider {
public:
    enum class Case { github, azureDevOps, other };

    static RemoteProvider github() { return RemoteProvider(Case::github, {}); }
    static RemoteProvider azureDevOps() { return RemoteProvider(Case::azureDevOps, {}); }
    static RemoteProvider other(std::string text) { return RemoteProvider(Case::other, std::move(text)); }
    // Never fails: "github" and "azureDevOps" exactly give the known cases, any other text `other`.
    static RemoteProvider fromRawValue(std::string_view text);
    // The providers offered for choosing: github, azureDevOps.
    static const std::vector<RemoteProvider>& selectableCases();

    Case kind() const { return case_; }
    std::string_view rawValue() const;
    std::string_view displayName() const;
    bool isGitHub() const;
    bool isAzureDevOps() const;

    // By raw value, not by case: an `other` carrying "github" equals github().
    friend bool operator==(const RemoteProvider& a, const RemoteProvider& b);

private:
    RemoteProvider(Case c, std::string text) : case_(c), text_(std::move(text)) {}
    Case case_;
    std::string text_;
};

} // namespace RuzezeRev

template <>
struct std::hash<RuzezeRev::RemoteProvider> {
    std::size_t operator()(const RuzezeRev::RemoteProvider& provider) const noexcept;
};
