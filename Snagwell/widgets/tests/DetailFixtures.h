/*
 * Supplies the widget tests with a ready-made document and a dark palette. fullDocument builds a
 * new model on each call, holding three issues with the full one first, followed by a titled
 * blocker and an untitled issue. The full issue's relations point at those two and at a random
 * UUID that no issue in the document has. All UUIDs are random, so tests must find issues by
 * position or number.
 */
#pragma once

// A document with one issue that has every section of the detail pane, for the widget tests.

#include "RuzezeRev/IssueDate.h"
#include "RuzezeRev/IssuesDocumentModel.h"

#include <QColor>
#include <QPalette>

namespace DetailFixtures {

inline RuzezeRev::IssuesDocumentModel fullDocument() {
    using namespace RuzezeRev;
    // The date string is dereferenced without a check, so it must parse.
    const Instant day = *IssueDate::dateFrom("2024-05-14");
    Issue blocker;
    blocker.uuid = Uuid::random();
    blocker.number = 12;
    blocker.title = "Autosave loses the last keystroke";
    // Only the UUID and number are set, which leaves this issue with an empty title for the
    // relation that points to it.
    Issue untitled;
    untitled.uuid = Uuid::random();
    untitled.number = 3;

    Issue issue;
    issue.uuid = Uuid::random();
    issue.number = 42;
    issue.title = "Crash when saving a document with an empty milestone";
    issue.type = IssueType::bug;
    issue.priority = IssuePriority::high;
    issue.status = IssueStatus::inProgress;
    issue.labels = {"crash", "ui"};
    issue.assignees = {"Ana Lima", "Bo Chen"};
    issue.milestone = "1.2";
    issue.area = "Editor";
    issue.estimate = 2.5;
    issue.reportedBy = "Dana";
    issue.reported = day + std::chrono::hours(23);
    issue.createdAt = issue.updatedAt = day;
    // Puts inline emphasis, a line that starts with '#', a code span and a link into a single
    // description.
    issue.description = "Saving **always** crashes when the milestone is *empty*.\n# Not a heading\nSee "
                        "`IssuesJSONCoder::encode` and [the guide](https://example.com/guide).";
    issue.stepsToReproduce = {"Open the app",
                              "Clear the milestone field and press Save, then wait for the autosave to run again"};
    issue.environment = "Debian 12, Qt 6.4\nKDE Plasma 5.27";
    issue.notes = "abc";
    // The resolution is set to an empty string rather than left unset.
    issue.resolution = "";
    // The second comment has an empty author and is stamped 30 hours after the day.
    issue.comments = {Comment{Uuid::random(), "Bo Chen", day, "Reproduced on ~~main~~ the release branch."},
                      Comment{Uuid::random(), "", day + std::chrono::hours(30), "Same here."}};
    issue.relations = {Relation{RelationKind::blockedBy, blocker.uuid},
                       Relation{RelationKind::relatedTo, untitled.uuid},
                       Relation{RelationKind::duplicateOf, Uuid::random()}};
    // The three links cover a link with an https URL, a custom provider with no URL, and a URL
    // whose scheme is not http or https.
    issue.remoteLinks = {
        RemoteLink{RemoteProvider::github(), "42", Url::fromString("https://example.com/o/r/issues/42")},
        RemoteLink{RemoteProvider::other("Jura"), "JR-7", std::nullopt},
        RemoteLink{RemoteProvider::azureDevOps(), "7", Url::fromString("javascript:alert(1)")}};

    IssuesDocumentModel model;
    // The full issue comes first, so tests that take issues.front() get every section.
    model.issues = {issue, blocker, untitled};
    return model;
}

// setColor without a colour group sets all groups at once. Only these twelve roles are set, and
// every other role keeps the QPalette default.
inline QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor("#242424"));
    p.setColor(QPalette::WindowText, QColor("#f2f2f2"));
    p.setColor(QPalette::Base, QColor("#1c1c1c"));
    p.setColor(QPalette::AlternateBase, QColor("#2c2c2c"));
    p.setColor(QPalette::Text, QColor("#f2f2f2"));
    p.setColor(QPalette::Button, QColor("#323232"));
    p.setColor(QPalette::ButtonText, QColor("#f2f2f2"));
    p.setColor(QPalette::Highlight, QColor("#3584e4"));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor("#78aeed"));
    p.setColor(QPalette::Mid, QColor("#3a3a3a"));
    p.setColor(QPalette::PlaceholderText, QColor("#8a8a8a"));
    return p;
}

} // namespace DetailFixtures
