/*
 * Builds a complete issues document from a seed. One Random generator is created in
 * generateDocument and passed by reference to every helper, so the output depends on the exact
 * order of draws: reordering or adding any draw changes every later value. Helpers turn the fixed
 * word tables into sentences and paragraphs and make UUIDs and whole-second instants, and
 * makeIssue fills each issue field in turn. Each issue can relate only to issues generated before
 * it, which it receives as the growing model.issues vector.
 */
#include "DocumentGenerator.h"

#include <array>
#include <string>
#include <string_view>

namespace SnagwellBench {

namespace {

using namespace RuzezeRev;

// SplitMix64: small, fast and the same on every platform (unlike the standard distributions).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Returns a value in 0..n-1 by taking next() modulo n, so n must not be zero.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    // Draws from 0..99 and compares it with percent, so chance(60) is true about 60 times in 100.
    bool chance(unsigned percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& items) {
        // Each pick uses exactly one draw, whatever the size of the array.
        return items[below(N)];
    }

private:
    std::uint64_t state_;
};

// Several entries are multi-byte UTF-8, so the output contains non-ASCII text; sentence()
// capitalises only those words whose first byte is an ASCII lowercase letter.
constexpr std::array<std::string_view, 64> words{
    "the",       "window",    "crashes", "when",   "saving", "a",       "document",  "with",     "long",     "titles",
    "sidebar",   "selection", "is",      "lost",   "after",  "reload",  "export",    "markdown", "preview",  "widget",
    "timeline",  "shows",     "stale",   "issues", "label",  "colour",  "milestone", "due",      "date",     "drifts",
    "by",        "one",       "day",     "in",     "zones",  "behind",  "UTC",       "naïve",    "café",     "Größe",
    "Überlauf",  "résumé",    "façade",  "señor",  "日本語", "данные",  "→",         "—",        "“quoted”", "ångström",
    "coöperate", "editor",    "sheet",   "cancel", "keeps",  "changes", "file",      "watcher",  "misses",   "rename",
    "events",    "on",        "network", "drives"};

constexpr std::array<std::string_view, 8> labelNames{"bug",    "ui",      "performance", "export",
                                                     "widget", "preview", "data-loss",   "good first issue"};
constexpr std::array<std::string_view, 6> handles{"ana", "björn", "chen", "dmitri", "eleni", "farah"};
constexpr std::array<std::string_view, 5> areas{"Editor", "Sidebar", "Export", "Widget", "File format"};
constexpr std::array<std::string_view, 4> milestoneNames{"1.0", "1.1", "2.0 — “Aurora”", "Backlog"};
constexpr std::array<std::string_view, 4> environments{
    "Debian 12, KDE Plasma 5.27, Wayland", "Ubuntu 24.04, GNOME 46, X11\nHiDPI 200 %",
    "Fedora 40 on a ThinkPad X1 (Intel Iris Xe)", "Arch Linux, sway 1.9, path C:\\Users\\dev mounted via /mnt/c"};

// A paragraph of `count` words, ending in a full stop.
std::string sentence(Random& random, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        std::string_view word = random.pick(words);
        // A word that starts with a capital, a non-ASCII byte or punctuation is left unchanged;
        // for example "window" becomes "Window" and "日本語" stays as it is.
        if (i == 0 && word.front() >= 'a' && word.front() <= 'z') {
            text += static_cast<char>(word.front() - 'a' + 'A');
            word.remove_prefix(1);
        }
        text += word;
    }
    text += '.';
    return text;
}

std::string paragraphs(Random& random, std::size_t count, std::size_t wordsEach) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += "\n\n";
        // Each paragraph has wordsEach/2 plus a draw below wordsEach words, so wordsEach 56 gives
        // 28 to 83 words. wordsEach must be at least 1, because below(0) divides by zero.
        text += sentence(random, wordsEach / 2 + random.below(wordsEach));
    }
    return text;
}

Uuid uuid(Random& random) {
    Uuid::Bytes bytes;
    // Two 64-bit draws fill the 16 bytes, and each draw is written low byte first.
    for (std::size_t i = 0; i < 16; i += 8) {
        const std::uint64_t bits = random.next();
        for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(bits >> (8 * j));
    }
    // Setting byte 6's high nibble to 4 and byte 8's top two bits to 10 marks the value as an RFC
    // 4122 version-4 UUID.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

// Whole seconds within 2024 and 2025.
Instant instant(Random& random) {
    constexpr std::int64_t start = 1'704'067'200; // 2024-01-01T00:00:00Z
    // The offset is drawn below 2*365*86400 = 63,072,000 seconds, so the time always falls on a
    // whole second.
    return Instant(std::chrono::seconds(start + static_cast<std::int64_t>(random.below(2 * 365 * 86400))));
}

Issue makeIssue(Random& random, std::size_t index, const std::vector<Issue>& earlier) {
    Issue issue;
    issue.uuid = uuid(random);
    issue.number = static_cast<std::int64_t>(index + 1);
    issue.title = sentence(random, 6 + random.below(6));
    // The bounds 4, 4, 4 and later 5 and 6 are fixed, so each allCases list indexed here must have
    // at least that many entries.
    issue.type = allCases<IssueType>()[random.below(4)];
    issue.priority = allCases<IssuePriority>()[random.below(4)];
    issue.status = allCases<IssueStatus>()[random.below(4)];
    // Labels and assignees are drawn with replacement, so one issue may repeat a value; an issue
    // gets 1 to 3 labels and 0 to 2 assignees.
    for (std::size_t i = 0, n = 1 + random.below(3); i < n; ++i) issue.labels.emplace_back(random.pick(labelNames));
    for (std::size_t i = 0, n = random.below(3); i < n; ++i) issue.assignees.emplace_back(random.pick(handles));
    if (random.chance(60)) issue.milestone = std::string(random.pick(milestoneNames));
    issue.area = random.pick(areas);
    // The estimate is 0.5 times 1..16, which gives 0.5 to 8.0 in half steps.
    if (random.chance(70)) issue.estimate = 0.5 * static_cast<double>(1 + random.below(16));
    issue.reportedBy = random.pick(handles);
    issue.reported = instant(random);
    issue.createdAt = issue.reported;
    // updatedAt falls up to 30 days after reported.
    issue.updatedAt = issue.reported + std::chrono::seconds(random.below(30 * 86400));
    issue.description = paragraphs(random, 3, 56);
    for (std::size_t i = 0, n = 2 + random.below(4); i < n; ++i)
        issue.stepsToReproduce.push_back(sentence(random, 5 + random.below(8)));
    issue.environment = random.pick(environments);
    issue.notes = paragraphs(random, 2, 20);
    // This depends on the status drawn above. An unresolved issue keeps the default
    // resolutionKind, closedAt and resolution.
    if (issue.isResolved()) {
        issue.resolutionKind = allCases<ResolutionKind>()[random.below(5)];
        issue.closedAt = issue.updatedAt;
        issue.resolution = paragraphs(random, 1, 24);
    }
    // The comment at index i is timestamped i+1 hours after reported, so comment times rise in
    // order.
    for (std::size_t i = 0, n = 1 + random.below(3); i < n; ++i)
        issue.comments.push_back(Comment{uuid(random), std::string(random.pick(handles)),
                                         issue.reported + std::chrono::seconds(3600 * (i + 1)),
                                         paragraphs(random, 1 + random.below(2), 24)});
    // A relation always points at an issue created earlier, so the first issue never gets
    // relations and no relation points forward or back to its own issue.
    if (!earlier.empty())
        for (std::size_t i = 0, n = random.below(3); i < n; ++i)
            issue.relations.push_back(
                Relation{allCases<RelationKind>()[random.below(6)], earlier[random.below(earlier.size())].uuid});
    if (random.chance(50)) {
        // The remote id is 1000 plus the index, so issue index 0 links as 1000.
        const std::string id = std::to_string(1000 + index);
        issue.remoteLinks.push_back(RemoteLink{RemoteProvider::github(), id,
                                               Url::fromString("https://github.com/corvane/snagwell/issues/" + id),
                                               issue.updatedAt, std::nullopt});
    }
    // This link is drawn separately from the one above, so an issue can have no remote link,
    // either one, or both.
    if (random.chance(20))
        issue.remoteLinks.push_back(RemoteLink{
            RemoteProvider::fromRawValue("azureDevOps"), "AB#" + std::to_string(index),
            Url::fromString("https://dev.azure.com/corvane/Snagwell/_workitems/edit/" + std::to_string(index)),
            std::nullopt, issue.updatedAt});
    return issue;
}

} // namespace

// The catalogs take their draws before any issue, and each issue depends only on earlier ones.
// With the same seed, the first k issues are therefore the same for any issueCount of at least k.
IssuesDocumentModel generateDocument(std::size_t issueCount, std::uint64_t seed) {
    Random random(seed);
    IssuesDocumentModel model;
    model.schemaVersion = 1;
    model.project =
        ProjectInfo{uuid(random), "Snagwell", "A desktop issue tracker — “benchmarks” edition.\nSecond line."};
    model.integrations.github = GitHubIntegration{"corvane", "snagwell", {"bug", "triage"}, {"ana"}, "1.0"};
    model.integrations.azureDevOps =
        AzureDevOpsIntegration{"corvane", "Snagwell", "Desktop", "Snagwell\\Desktop", "Snagwell\\Sprint 12", "Bug"};
    for (std::string_view name : labelNames)
        model.labels.push_back(LabelDefinition{std::string(name), "#A1B2C3", "Issues about " + std::string(name)});
    for (std::string_view name : milestoneNames)
        model.milestones.push_back(Milestone{std::string(name), instant(random), random.chance(30)});
    for (std::string_view handle : handles)
        model.people.push_back(
            Person{std::string(handle), "Person " + std::string(handle), std::string(handle) + "@example.org"});
    // makeIssue reads model.issues only before push_back adds its result; the reserve only avoids
    // repeated reallocation while the vector grows.
    model.issues.reserve(issueCount);
    for (std::size_t i = 0; i < issueCount; ++i) model.issues.push_back(makeIssue(random, i, model.issues));
    return model;
}

} // namespace SnagwellBench
