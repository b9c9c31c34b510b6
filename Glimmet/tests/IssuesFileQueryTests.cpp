/*
 * Tests the widget's declared texts and families and the query that offers and resolves .issues
 * files from the widget store's list. Suggestions are the ten newest registrations, newest first,
 * each identified by its path and titled by its stored file name. Lookups return known ids in
 * stored order, each once, and compare paths by text equality across Unicode spellings. Empty,
 * unavailable and unreadable stores offer nothing.
 */
#include "GlimmetLogic/Glimmet.h"
#include "GlimmetLogic/IssuesFileQuery.h"
#include "GlimmetLogic/SelectIssuesFileIntent.h"
#include "WidgetStoreFixture.h"

#include <gtest/gtest.h>

namespace {

using Snagwell::IssuesFileEntity;
using Snagwell::IssuesFileQuery;

// Also checks that familyName and familyFromName round-trip for each supported family and that an
// unknown name gives nullopt.
TEST(GlimmetDeclaration, TextsAndFamiliesAreTheGallerysOwn) {
    EXPECT_EQ(Snagwell::Glimmet::kind, "com.corvane.Snagwell.Glimmet");
    EXPECT_EQ(Snagwell::Glimmet::displayName, "Issues");
    EXPECT_EQ(Snagwell::Glimmet::description, "Display open issues from an .issues file.");
    using Snagwell::WidgetFamily;
    EXPECT_EQ(Snagwell::Glimmet::supportedFamilies,
              (std::array{WidgetFamily::small, WidgetFamily::medium, WidgetFamily::large}));
    EXPECT_EQ(Snagwell::SelectIssuesFileIntent::title, "Select Issues File");
    EXPECT_EQ(Snagwell::SelectIssuesFileIntent::fileParameterTitle, "File");
    EXPECT_EQ(IssuesFileEntity::typeDisplayName, "Issues File");
    for (const WidgetFamily family : Snagwell::Glimmet::supportedFamilies)
        EXPECT_EQ(Snagwell::familyFromName(Snagwell::familyName(family)), family);
    EXPECT_EQ(Snagwell::familyFromName("extraLarge"), std::nullopt);
}

TEST(IssuesFileQuery, AnEmptyOrUnavailableStoreOffersAndResolvesNothing) {
    GlimmetTesting::WidgetStore empty;
    // The same checks run on a fresh empty store and on the unavailable services.
    for (const auto& services : {empty.services(), GlimmetTesting::WidgetStore::unavailable()}) {
        const IssuesFileQuery query(services);
        EXPECT_TRUE(query.suggestedEntities().empty());
        EXPECT_TRUE(query.entitiesFor({"/home/ada/Tracker.issues"}).empty());
    }
    // An unreadable list is no list.
    empty.setList("[{\"id\":\"/a.issues\",\"displayName\":\"a\"}]");
    EXPECT_TRUE(IssuesFileQuery(empty.services()).suggestedEntities().empty());
}

TEST(IssuesFileQuery, OffersTheTenNewestDocumentsByFileName) {
    GlimmetTesting::WidgetStore store;
    // Twelve documents published in order 0 to 11; only the newest ten remain, so Doc0 and Doc1
    // drop out.
    for (int i = 0; i < 12; ++i)
        store.publish("/work/p" + std::to_string(i) + "/Doc" + std::to_string(i) + ".issues",
                      "Doc" + std::to_string(i));
    const auto offered = IssuesFileQuery(store.services()).suggestedEntities();
    ASSERT_EQ(offered.size(), 10u);
    // Newest first: the last one published leads and Doc2, the oldest one kept, comes last.
    EXPECT_EQ(offered.front(), (IssuesFileEntity{"/work/p11/Doc11.issues", "Doc11"}));
    EXPECT_EQ(offered.back(), (IssuesFileEntity{"/work/p2/Doc2.issues", "Doc2"}));
    EXPECT_EQ(offered.front().title(), "Doc11");
}

// Two paths with the same file name stay separate options, distinguished only by id and listed
// newest first.
TEST(IssuesFileQuery, TwoDocumentsOfOneNameAreTwoOptionsWithOneTitle) {
    GlimmetTesting::WidgetStore store;
    store.publish("/work/app/Tracker.issues", "Tracker");
    store.publish("/work/site/Tracker.issues", "Tracker");
    const auto offered = IssuesFileQuery(store.services()).suggestedEntities();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].title(), offered[1].title());
    EXPECT_EQ(offered[0].id, "/work/site/Tracker.issues");
    EXPECT_EQ(offered[1].id, "/work/app/Tracker.issues");
}

TEST(IssuesFileQuery, LookupGivesStoredOrderEachOnceAndIgnoresUnknownIds) {
    GlimmetTesting::WidgetStore store;
    store.publish("/a/One.issues", "One");
    store.publish("/b/Two.issues", "Two");
    store.publish("/c/Caf\xC3\xA9.issues", "Caf\xC3\xA9"); // stored precomposed
    const IssuesFileQuery query(store.services());

    // Requested out of order, one twice, one unknown: stored order (newest first), each once.
    const auto found =
        query.entitiesFor({"/a/One.issues", "/gone/Old.issues", "/c/Caf\xC3\xA9.issues", "/a/One.issues"});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].displayName, "Caf\xC3\xA9");
    EXPECT_EQ(found[1].displayName, "One");

    // Text equality: a decomposed spelling of the same path names the same document.
    const auto decomposed = query.entitiesFor({"/c/Cafe\xCC\x81.issues"});
    ASSERT_EQ(decomposed.size(), 1u);
    EXPECT_EQ(decomposed[0].id, "/c/Caf\xC3\xA9.issues");
    // An empty request resolves to an empty result.
    EXPECT_TRUE(query.entitiesFor({}).empty());
}

} // namespace
