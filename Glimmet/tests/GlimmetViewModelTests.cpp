/*
 * Tests the view model that turns a GlimmetEntry into what each widget family draws. Small widgets
 * get a header, a count and its caption; medium and large widgets get either a message or a
 * bounded list of rows. Rows show a padded issue number, a status symbol and colour, and a
 * priority symbol and colour, and only loaded entries get a tap URL. Helpers build loaded entries
 * with chosen counts and pull the family's content out of the model's variant. It also checks how
 * the command-line parser classifies argument lists.
 */
#include "GlimmetLogic/GlimmetCommandLine.h"
#include "GlimmetLogic/GlimmetViewModel.h"
#include "WidgetStoreFixture.h"

#include <gtest/gtest.h>

namespace {

using GlimmetTesting::issue;
using Platform::NamedColor;
using RuzezeRev::IssuePriority;
using RuzezeRev::IssueStatus;
using Snagwell::GlimmetEntry;
using Snagwell::GlimmetViewModel;
using Snagwell::IssueWidgetRowView;
using Snagwell::ListGlimmetView;
using Snagwell::SmallGlimmetView;
using Snagwell::WidgetFamily;

// A default-constructed instant; these tests never read the date.
const RuzezeRev::Instant now{};

// Builds a loaded entry numbered 1 to count, with openIssueCount set to match and a fixed file URL
// that the tap URL test expects.
GlimmetEntry loaded(std::size_t count, std::string name = "Tracker") {
    GlimmetEntry entry{now, std::move(name), {}, false, false, "file:///w/Tracker.issues"};
    for (std::size_t i = 0; i < count; ++i) entry.openIssues.push_back(issue(static_cast<std::int64_t>(i) + 1));
    entry.openIssueCount = count;
    return entry;
}

// Overrides only the document-wide count, making it differ from the number of issues the entry
// carries.
GlimmetEntry withCount(GlimmetEntry entry, std::size_t openIssueCount) {
    entry.openIssueCount = openIssueCount;
    return entry;
}

SmallGlimmetView small(const GlimmetEntry& entry) {
    // std::get throws std::bad_variant_access if the small family's content is not a
    // SmallGlimmetView, which fails the test.
    return std::get<SmallGlimmetView>(GlimmetViewModel::make(entry, WidgetFamily::small).content);
}
ListGlimmetView list(const GlimmetEntry& entry, WidgetFamily family) {
    return std::get<ListGlimmetView>(GlimmetViewModel::make(entry, family).content);
}

TEST(SmallGlimmetView, ShowsTheNameTheCountAndItsCaption) {
    struct Case {
        GlimmetEntry entry;
        const char* header;
        const char* count;
        const char* caption;
        bool redacted;
    };
    // The caption is singular only for a count of exactly 1, and 0 takes the plural.
    const Case cases[] = {
        {loaded(0), "Tracker", "0", "open issues", false},
        {loaded(1), "Tracker", "1", "open issue", false},
        {loaded(2), "Tracker", "2", "open issues", false},
        {loaded(10), "Tracker", "10", "open issues", false},
        // The document's count, not the ten issues the entry carries for the lists.
        {withCount(loaded(10), 13), "Tracker", "13", "open issues", false},
        // The small family does not look at isEmpty.
        {GlimmetEntry::noFile(now), "No file selected", "0", "open issues", false},
        {GlimmetEntry::fallback("Tracker", now), "Tracker", "0", "open issues", false},
        {GlimmetEntry::placeholder(now), "My Project", "3", "open issues", true},
    };
    for (const Case& c : cases) {
        const SmallGlimmetView view = small(c.entry);
        EXPECT_EQ(view.header, c.header);
        EXPECT_EQ(view.countText, c.count) << c.header;
        EXPECT_EQ(view.caption, c.caption) << c.count;
        EXPECT_EQ(view.countRedacted, c.redacted) << c.header;
    }
}

// For list families the message replaces the rows: noFile gets the instruction text, while
// fallback and a loaded document with nothing open both get "No open issues".
TEST(ListGlimmetView, ShowsAMessageInPlaceOfRowsForNoFileAndNoIssues) {
    for (const WidgetFamily family : {WidgetFamily::medium, WidgetFamily::large}) {
        const ListGlimmetView noFile = list(GlimmetEntry::noFile(now), family);
        EXPECT_EQ(noFile.header, "No file selected");
        EXPECT_EQ(noFile.message, "Open a .issues file in Snagwell to add it to the widget");
        EXPECT_TRUE(noFile.rows.empty());

        const ListGlimmetView fallback = list(GlimmetEntry::fallback("Tracker", now), family);
        EXPECT_EQ(fallback.header, "Tracker");
        EXPECT_EQ(fallback.message, "No open issues");
        EXPECT_TRUE(fallback.rows.empty());
        EXPECT_EQ(list(loaded(0), family).message, "No open issues");
    }
    // isEmpty wins even if an entry somehow carried issues.
    GlimmetEntry odd = loaded(2);
    odd.isEmpty = true;
    // Compared with the view's own constant, which the noFile check above shows to be the
    // instruction text.
    EXPECT_EQ(list(odd, WidgetFamily::medium).message, ListGlimmetView::noFileMessage);
}

TEST(ListGlimmetView, DrawsThreeRowsMediumAndEightLargeInListOrder) {
    const GlimmetEntry entry = loaded(10);
    struct Case {
        WidgetFamily family;
        std::size_t rows;
    };
    // Medium caps the rows at 3 and large at 8, taken from the front of the entry's list.
    for (const Case c : {Case{WidgetFamily::medium, 3}, Case{WidgetFamily::large, 8}}) {
        const ListGlimmetView view = list(entry, c.family);
        EXPECT_FALSE(view.message);
        ASSERT_EQ(view.rows.size(), c.rows);
        // Row ids are the issue uuids, so the order can be checked position by position.
        for (std::size_t i = 0; i < c.rows; ++i) EXPECT_EQ(view.rows[i].id, entry.openIssues[i].uuid);
        EXPECT_FALSE(view.rowsRedacted);
    }
    // With only two open issues both families show two rows; the caps are maximums.
    EXPECT_EQ(list(loaded(2), WidgetFamily::large).rows.size(), 2u);
    EXPECT_EQ(list(loaded(2), WidgetFamily::medium).rows.size(), 2u);
}

TEST(ListGlimmetView, ThePlaceholderRedactsRowsButNotTheHeader) {
    const ListGlimmetView view = list(GlimmetEntry::placeholder(now), WidgetFamily::large);
    EXPECT_EQ(view.header, "My Project");
    EXPECT_EQ(view.rows.size(), 3u);
    EXPECT_TRUE(view.rowsRedacted);
    // The redacted rows still carry the placeholder's real titles.
    EXPECT_EQ(view.rows[0].title, "Fix login button tap area");
}

TEST(IssueWidgetRowView, NumbersHaveAtLeastThreeDigits) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {5, "#005"},   {7, "#007"},     {0, "#000"},  {42, "#042"},
        {999, "#999"}, {1234, "#1234"}, {-3, "#-03"}, {INT64_MAX, "#9223372036854775807"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(IssueWidgetRowView::formatNumber(number), text);
}

TEST(IssueWidgetRowView, SymbolsAndColoursFollowStatusAndPriority) {
    // One symbol and one colour for each of the four statuses.
    const std::tuple<IssueStatus, std::string_view, NamedColor> statuses[] = {
        {IssueStatus::open, "circle", NamedColor::secondary},
        {IssueStatus::inProgress, "clock", NamedColor::blue},
        {IssueStatus::blocked, "hand.raised.fill", NamedColor::orange},
        {IssueStatus::resolved, "checkmark.circle.fill", NamedColor::green},
    };
    for (const auto& [status, symbol, color] : statuses) {
        EXPECT_EQ(IssueWidgetRowView::statusSymbolFor(status), symbol);
        EXPECT_EQ(IssueWidgetRowView::statusColorFor(status), color) << symbol;
    }
    // One symbol and one colour for each of the four priorities.
    const std::tuple<IssuePriority, std::string_view, NamedColor> priorities[] = {
        {IssuePriority::low, "arrow.down.circle.fill", NamedColor::secondary},
        {IssuePriority::medium, "equal.circle.fill", NamedColor::yellow},
        {IssuePriority::high, "exclamationmark.triangle.fill", NamedColor::orange},
        {IssuePriority::critical, "exclamationmark.octagon.fill", NamedColor::red},
    };
    for (const auto& [priority, symbol, color] : priorities) {
        EXPECT_EQ(IssueWidgetRowView::prioritySymbolFor(priority), symbol);
        EXPECT_EQ(IssueWidgetRowView::priorityColorFor(priority), color) << symbol;
    }

    RuzezeRev::Issue blocked = issue(12, IssueStatus::blocked);
    blocked.title = "";
    blocked.priority = IssuePriority::critical;
    // make applies formatNumber and both symbol lookups to a single issue.
    const IssueWidgetRowView row = IssueWidgetRowView::make(blocked);
    EXPECT_EQ(row.id, blocked.uuid);
    EXPECT_EQ(row.numberText, "#012");
    EXPECT_EQ(row.title, ""); // an empty title stays empty
    EXPECT_EQ(row.statusSymbol, "hand.raised.fill");
    EXPECT_EQ(row.prioritySymbol, "exclamationmark.octagon.fill");
    EXPECT_EQ(GlimmetViewModel::headerSymbol, "list.bullet.clipboard");
}

// Holds for every supported family: the loaded entry's URL passes through and the family is echoed
// back.
TEST(GlimmetViewModel, OnlyALoadedEntryHasATapURL) {
    for (const WidgetFamily family : Snagwell::Glimmet::supportedFamilies) {
        EXPECT_EQ(GlimmetViewModel::make(loaded(3), family).tapURL, "file:///w/Tracker.issues");
        EXPECT_EQ(GlimmetViewModel::make(loaded(3), family).family, family);
        for (const GlimmetEntry& other :
             {GlimmetEntry::noFile(now), GlimmetEntry::fallback("Tracker", now), GlimmetEntry::placeholder(now)})
            EXPECT_FALSE(GlimmetViewModel::make(other, family).tapURL);
    }
}

TEST(GlimmetCommandLine, HelpVersionAndMistakes) {
    using Snagwell::GlimmetCommandLine;
    using Action = GlimmetCommandLine::Action;
    // When both --version and --help are given, the first one decides; "--" ends the options, so a
    // later "--help" is a positional argument, and any positional argument, even an empty one, is
    // a usage error.
    const std::pair<std::vector<std::string_view>, Action> cases[] = {
        {{}, Action::run},
        {{"--help"}, Action::help},
        {{"-h"}, Action::help},
        {{"--version"}, Action::version},
        {{"-V"}, Action::version},
        {{"--version", "--help"}, Action::version},
        {{"--"}, Action::run},
        {{"--", "--help"}, Action::usageError},
        {{"--verbose"}, Action::usageError},
        {{"Tracker.issues"}, Action::usageError},
        {{""}, Action::usageError},
    };
    for (const auto& [arguments, action] : cases)
        EXPECT_EQ(GlimmetCommandLine::parse(arguments).action, action) << (arguments.empty() ? "" : arguments[0]);
    // The problem text quotes the offending argument and says whether it was an option or a
    // positional argument.
    EXPECT_EQ(GlimmetCommandLine::parse({"--verbose"}).problem, "unrecognized option '--verbose'");
    EXPECT_EQ(GlimmetCommandLine::parse({"Tracker.issues"}).problem, "unexpected argument 'Tracker.issues'");
    EXPECT_TRUE(GlimmetCommandLine::usage("glimmet").starts_with("Usage: glimmet"));
}

} // namespace
