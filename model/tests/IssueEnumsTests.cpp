/*
 * Checks the enum helpers and the open provider vocabulary through their public calls: allCases,
 * rawValue, displayName, defaultValue and the two kinds of lookup for the closed issue enums, then
 * RemoteProvider. Raw values must match byte for byte, and unknown text becomes the enum's default
 * only through fromRawValueOrDefault. Display names match after trimming surrounding blanks and
 * ignoring letter case. A RemoteProvider takes a known kind only from an exact raw value, while
 * equality and hashing go by raw value under canonical equivalence. The tests share no state and
 * may run in any order.
 */
#include <RuzezeRev/IssueEnums.h>
#include <RuzezeRev/RemoteProvider.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace RuzezeRev;

// Pins one case count, one first case and every enum's default, so a change to any case list or
// default shows up here first.
TEST(IssueEnumsTest, CasesRawValuesAndDisplayNames) {
    EXPECT_EQ(allCases<IssueStatus>().size(), 4u);
    EXPECT_EQ(allCases<RelationKind>().front(), RelationKind::blocks);
    EXPECT_EQ(rawValue(IssueStatus::inProgress), "inProgress");
    EXPECT_EQ(displayName(IssueStatus::inProgress), "In Progress");
    EXPECT_EQ(rawValue(RelationKind::duplicateOf), "duplicateOf");
    EXPECT_EQ(displayName(ResolutionKind::wontFix), "Won't Fix");
    EXPECT_EQ(defaultValue<IssueType>(), IssueType::task);
    EXPECT_EQ(defaultValue<IssuePriority>(), IssuePriority::medium);
    EXPECT_EQ(defaultValue<IssueStatus>(), IssueStatus::open);
    EXPECT_EQ(defaultValue<RelationKind>(), RelationKind::relatedTo);
    // Every case must read back from its own raw value, so two cases can never share a raw value
    // and a renamed raw value breaks this loop.
    for (IssueType type : allCases<IssueType>()) EXPECT_EQ(fromRawValue<IssueType>(rawValue(type)), type);
    for (RelationKind kind : allCases<RelationKind>()) EXPECT_EQ(fromRawValue<RelationKind>(rawValue(kind)), kind);
}

// fromRawValue gives nullopt on any difference, even letter case or one leading space;
// fromRawValueOrDefault turns that nullopt into the enum's default, so "Bug" becomes task rather
// than bug.
TEST(IssueEnumsTest, RawValuesMatchExactly) {
    EXPECT_EQ(fromRawValue<ResolutionKind>("wontFix"), ResolutionKind::wontFix);
    EXPECT_EQ(fromRawValue<ResolutionKind>("WontFix"), std::nullopt);
    EXPECT_EQ(fromRawValue<IssueType>(" bug"), std::nullopt);
    EXPECT_EQ(fromRawValueOrDefault<IssueType>("Bug"), IssueType::task);
    EXPECT_EQ(fromRawValueOrDefault<IssueType>("enhancement"), IssueType::task);
    EXPECT_EQ(fromRawValueOrDefault<IssuePriority>("urgent"), IssuePriority::medium);
    EXPECT_EQ(fromRawValueOrDefault<IssueStatus>("closed"), IssueStatus::open);
    EXPECT_EQ(fromRawValueOrDefault<RelationKind>("relates"), RelationKind::relatedTo);
}

TEST(IssueEnumsTest, DisplayNameLookUp) {
    // Display-name lookup trims surrounding blanks, tab included, and ignores letter case; the
    // third case expects some non-ASCII byte sequences at either end to be trimmed as well.
    EXPECT_EQ(fromDisplayName<IssueStatus>(" in progress\t"), IssueStatus::inProgress);
    EXPECT_EQ(fromDisplayName<IssueStatus>("IN PROGRESS"), IssueStatus::inProgress);
    EXPECT_EQ(fromDisplayName<IssueStatus>("\xC2\xA0Resolved\xE3\x80\x80"), IssueStatus::resolved);
    // No match for a doubled inner space, the raw value, a trailing line feed (unlike a tab), an
    // empty text or a text of blanks only; the streamed value names the input that failed.
    for (const char* none : {"In  Progress", "inProgress", "Resolved\n", "", " \t "})
        EXPECT_EQ(fromDisplayName<IssueStatus>(none), std::nullopt) << none;
    EXPECT_EQ(fromDisplayName<ResolutionKind>("won't fix"), ResolutionKind::wontFix);
    // Only the exact apostrophe byte of the display name matches; another byte sequence in its
    // place gives nullopt.
    EXPECT_EQ(fromDisplayName<ResolutionKind>("won\xE2\x80\x99t fix"), std::nullopt);
    EXPECT_EQ(fromDisplayName<ResolutionKind>("cannot reproduce"), ResolutionKind::cannotReproduce);
    EXPECT_EQ(fromDisplayName<RelationKind>("blocked by"), RelationKind::blockedBy);
    EXPECT_EQ(fromDisplayName<RelationKind>("blockedBy"), std::nullopt);
    EXPECT_EQ(fromDisplayName<IssueType>("bug"), IssueType::bug);
}

TEST(RemoteProviderTest, OpenVocabularyComparedByRawValue) {
    // fromRawValue picks a known kind only on an exact raw value, so "GitHub" stays other, keeps
    // its text as raw and display name, and is not equal to github().
    const RemoteProvider upper = RemoteProvider::fromRawValue("GitHub");
    EXPECT_EQ(upper.kind(), RemoteProvider::Case::other);
    EXPECT_EQ(upper.rawValue(), "GitHub");
    EXPECT_EQ(upper.displayName(), "GitHub");
    EXPECT_FALSE(upper.isGitHub());
    EXPECT_NE(upper, RemoteProvider::github());

    // other("github") compares equal to github(), hashes alike and answers isGitHub, because all
    // three go by raw value; displayName still gives the raw text rather than the known name, and
    // reading its raw value back gives the known kind.
    const RemoteProvider carried = RemoteProvider::other("github");
    EXPECT_EQ(carried, RemoteProvider::github());
    EXPECT_EQ(std::hash<RemoteProvider>{}(carried), std::hash<RemoteProvider>{}(RemoteProvider::github()));
    EXPECT_TRUE(carried.isGitHub());
    EXPECT_EQ(carried.displayName(), "github");
    EXPECT_EQ(RemoteProvider::fromRawValue(carried.rawValue()).kind(), RemoteProvider::Case::github);

    EXPECT_TRUE(RemoteProvider::other("azureDevOps").isAzureDevOps());
    EXPECT_EQ(RemoteProvider::azureDevOps().displayName(), "Azure DevOps");
    // An empty raw value is accepted and gives kind other with an empty raw value.
    EXPECT_EQ(RemoteProvider::fromRawValue("").kind(), RemoteProvider::Case::other);
    EXPECT_EQ(RemoteProvider::fromRawValue("").rawValue(), "");
    // Canonically equal names are one provider and hash alike.
    EXPECT_EQ(RemoteProvider::other("caf\xC3\xA9"), RemoteProvider::other("cafe\xCC\x81"));
    EXPECT_EQ(std::hash<RemoteProvider>{}(RemoteProvider::other("caf\xC3\xA9")),
              std::hash<RemoteProvider>{}(RemoteProvider::other("cafe\xCC\x81")));

    // selectableCases lists the known providers in a fixed order, github then azureDevOps, and
    // returns the same object on every call, so a reference to it stays valid.
    const auto& selectable = RemoteProvider::selectableCases();
    ASSERT_EQ(selectable.size(), 2u);
    EXPECT_EQ(selectable[0].kind(), RemoteProvider::Case::github);
    EXPECT_EQ(selectable[1].kind(), RemoteProvider::Case::azureDevOps);
    EXPECT_EQ(&RemoteProvider::selectableCases(), &selectable);
}

} // namespace
