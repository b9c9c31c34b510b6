/*
 * Tests for WidgetDocumentCopy, which encodes a cut-down copy of an issues document for the
 * widget. The copy keeps the project, the first ten open issues trimmed to the fields the widget
 * draws, and an open-issue count written as the leading member. decode returns the model together
 * with that count, and it counts the issues itself when the leading count is absent or cannot be
 * trusted. The copy must still decode with the ordinary IssuesJSONCoder.
 */
#include "WidgetStore/WidgetDocumentCopy.h"

#include "RuzezeRev/IssuesError.h"
#include "RuzezeRev/IssuesJSONCoder.h"

#include <gtest/gtest.h>

namespace {

using RuzezeRev::Issue;
using RuzezeRev::IssuesDocumentModel;
using RuzezeRev::IssueStatus;
using Snagwell::WidgetDocumentCopy;

// Each issue gets a fresh uuid and 1000 characters of notes, so the tests can see notes stripped
// from the copy.
Issue issue(std::int64_t number, IssueStatus status) {
    Issue made;
    made.uuid = RuzezeRev::Uuid::random();
    made.number = number;
    made.title = "Issue " + std::to_string(number);
    made.status = status;
    made.notes = std::string(1000, 'x');
    return made;
}

std::vector<std::int64_t> numbers(const IssuesDocumentModel& model) {
    std::vector<std::int64_t> result;
    for (const Issue& each : model.issues) result.push_back(each.number);
    return result;
}

// Every third issue is resolved, so the open numbers run 1, 2, 4, 5 and on, and the tenth open one
// is 14. Of the 30 issues, 10 are resolved, which gives a count of 20. The copy drops the summary,
// labels and notes but keeps schemaVersion 0.
TEST(WidgetDocumentCopy, HoldsTheProjectAndTheFirstTenOpenIssuesAsAValidDocument) {
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    model.schemaVersion = 0;
    model.project.name = "Tracker";
    model.project.summary = "what it is";
    model.labels.push_back({"bug", "#FF0000", "broken"});
    for (int n = 1; n <= 30; ++n)
        model.issues.push_back(issue(n, n % 3 == 0 ? IssueStatus::resolved : IssueStatus::open));

    const std::string bytes = WidgetDocumentCopy::encode(model);
    // Any reader of the format takes it, and it holds nothing the widget does not draw.
    const IssuesDocumentModel read = RuzezeRev::IssuesJSONCoder::decode(bytes);
    EXPECT_EQ(read.schemaVersion, 0);
    EXPECT_EQ(read.project, (RuzezeRev::ProjectInfo{model.project.id, "Tracker", ""}));
    EXPECT_TRUE(read.labels.empty());
    EXPECT_EQ(numbers(read), (std::vector<std::int64_t>{1, 2, 4, 5, 7, 8, 10, 11, 13, 14}));
    Issue shown = model.issues[0];
    shown.notes.clear();
    EXPECT_EQ(read.issues[0], shown);

    const WidgetDocumentCopy::Contents copy = WidgetDocumentCopy::decode(bytes);
    EXPECT_EQ(copy.model, read);
    EXPECT_EQ(copy.openIssueCount, 20u);
}

// A copy holds what the widget draws of each issue, however large the issue's texts.
TEST(WidgetDocumentCopy, KeepsOnlyWhatTheWidgetDrawsOfHugeIssues) {
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    model.project.name = std::string(2000, 'p');
    model.project.summary = std::string(1'000'000, 's');
    for (int n = 1; n <= 3; ++n) model.issues.push_back(issue(n, IssueStatus::open));
    Issue& huge = model.issues[1];
    huge.description = std::string(10'000'000, 'd');
    // A title longer than a row, whose cut falls inside a character of two units.
    huge.title = std::string(511, 't') + "\U0001F600" + std::string(100'000, 't');
    huge.priority = RuzezeRev::IssuePriority::critical;
    huge.stepsToReproduce = {std::string(100'000, '1')};
    huge.comments = {RuzezeRev::Comment{RuzezeRev::Uuid::random(), "a", {}, std::string(100'000, 'c')}};
    huge.environment = huge.resolution = huge.area = std::string(100'000, 'e');
    huge.labels = huge.assignees = {std::string(100'000, 'l')};

    const std::string bytes = WidgetDocumentCopy::encode(model);
    // The whole copy must stay under 100 KiB even though the source texts run to millions of
    // characters. The project name is cut to 512 characters.
    EXPECT_LT(bytes.size(), std::size_t{100} << 10);
    const WidgetDocumentCopy::Contents copy = WidgetDocumentCopy::decode(bytes);
    EXPECT_EQ(copy.model.project.name, std::string(512, 'p'));
    ASSERT_EQ(numbers(copy.model), (std::vector<std::int64_t>{1, 2, 3}));
    const Issue& read = copy.model.issues[1];
    EXPECT_EQ(read.uuid, huge.uuid);
    // The cut falls back to 511 characters rather than splitting the two-unit character, and
    // nothing after it is kept.
    EXPECT_EQ(read.title, std::string(511, 't'));
    EXPECT_EQ(read.priority, RuzezeRev::IssuePriority::critical);
    EXPECT_EQ(read.status, IssueStatus::open);
    EXPECT_TRUE(read.description.empty() && read.notes.empty() && read.stepsToReproduce.empty() &&
                read.comments.empty() && read.labels.empty());
    EXPECT_EQ(copy.openIssueCount, 3u);
}

// When encode is given issue pointers and a count, only ten of the twelve issues are copied, and
// the count of 100000 is reported unchanged.
TEST(WidgetDocumentCopy, TheCountGivenByTheCallerIsKept) {
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    for (int n = 1; n <= 12; ++n) model.issues.push_back(issue(n, IssueStatus::open));
    std::vector<const Issue*> first;
    for (const Issue& each : model.issues) first.push_back(&each);
    const WidgetDocumentCopy::Contents copy =
        WidgetDocumentCopy::decode(WidgetDocumentCopy::encode(model, first, 100'000));
    EXPECT_EQ(copy.model.issues.size(), 10u);
    EXPECT_EQ(copy.openIssueCount, 100'000u);
}

// A count is accepted only as the first member of an object, with any whitespace around it, when
// it is a non-negative integer no larger than the largest 64-bit value and is followed by a comma.
// Every other form yields nullopt.
TEST(WidgetDocumentCopy, ReadsTheLeadingCountOnlyInItsOwnPlace) {
    struct Case {
        const char* bytes;
        std::optional<std::size_t> count;
    };
    const Case cases[] = {
        {"{\n  \"openIssueCount\" : 13,\n  \"export\" : {}}", 13},
        {"{\"openIssueCount\":0,\"schemaVersion\":1}", 0},
        {" \t{ \"openIssueCount\"\n:\r7 ,", 7},
        {"{\"openIssueCount\" : 18446744073709551615,", 18446744073709551615ULL},
        {"{\"openIssueCount\" : 18446744073709551616,", std::nullopt}, // beyond the counter
        {"{\"openIssueCount\" : -1,", std::nullopt},
        {"{\"openIssueCount\" : 1.5,", std::nullopt},
        {"{\"openIssueCount\" : \"3\",", std::nullopt},
        {"{\"openIssueCount\" : 3}", std::nullopt}, // the count is never the only member
        {"{\"openIssueCounts\" : 3,", std::nullopt},
        {"{\"schemaVersion\" : 1, \"openIssueCount\" : 3,", std::nullopt},
        {"[\"openIssueCount\", 3,", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WidgetDocumentCopy::leadingOpenIssueCount(c.bytes), c.count) << c.bytes;
}

TEST(WidgetDocumentCopy, AWholeFileOrADoubtfulCountCountsTheIssuesItHolds) {
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    for (int n = 1; n <= 14; ++n) model.issues.push_back(issue(n, n == 2 ? IssueStatus::resolved : IssueStatus::open));
    // Plain IssuesJSONCoder output has no leading count, so decode counts the 13 open issues
    // itself.
    EXPECT_EQ(WidgetDocumentCopy::decode(RuzezeRev::IssuesJSONCoder::encode(model)).openIssueCount, 13u);

    std::string understated = RuzezeRev::IssuesJSONCoder::encode(model);
    // Inserting a count of 2 right after the opening brace understates the issues actually held,
    // and the 13 counted wins.
    understated.insert(1, "\"openIssueCount\" : 2,");
    EXPECT_EQ(WidgetDocumentCopy::decode(understated).openIssueCount, 13u);

    // A well-formed leading count does not rescue an unsupported or truncated document, and decode
    // still throws IssuesError.
    EXPECT_THROW(WidgetDocumentCopy::decode("{\"openIssueCount\" : 2, \"schemaVersion\" : 2}"), RuzezeRev::IssuesError);
    EXPECT_THROW(WidgetDocumentCopy::decode("{\"openIssueCount\" : 2,"), RuzezeRev::IssuesError);
}

} // namespace
