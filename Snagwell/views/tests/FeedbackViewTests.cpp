// The feedback form's plain logic: when it may be sent, the subject and body
// it builds, and the mailto URL that carries them to the mail program intact.

#include "SnagwellViews/FeedbackView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Snagwell;
using Platform::BundleInfo;

namespace {

// Test double for the URL opener: it records each URL it is handed, and returns `accepts`, so a
// test can simulate a mail program that takes the message or the lack of one.
struct RecordingOpener final : Platform::UrlOpener {
    // Defaults to true so that sending succeeds; set it to false to simulate a system with no
    // handler for mailto URLs.
    bool accepts = true;
    std::vector<std::string> opened;
    bool openURL(const std::string& url) override {
        opened.push_back(url);
        return accepts;
    }
};

// Bundle info with a name, a short version and a build number; the body's footer reads "Snagwell
// 2.3 (45)" from these three keys.
const BundleInfo versioned({{"CFBundleName", std::string("Snagwell")},
                            {"CFBundleShortVersionString", std::string("2.3")},
                            {"CFBundleVersion", std::string("45")}});
// Bundle info with no keys, used to show the fallback footer "Snagwell 1.0 (1)".
const BundleInfo bare({});

// Builds a view wired to a recording opener and a dismissal counter. `opener` and `dismissals` are
// declared before `view`, so they are initialized before the view is given a reference to the
// opener and a lambda over `this`.
struct Form {
    RecordingOpener opener;
    int dismissals = 0;
    FeedbackView view;
    explicit Form(const BundleInfo& bundle = versioned, FeedbackView::SystemVersion system = {"macOS", 14, 6, 1})
        : view({opener, [this] { ++dismissals; }, bundle, std::move(system)}) {}
};

// The query value as the mail program reads it back.
std::string percentDecoded(std::string_view text) {
    // Turns each "%XY" into the byte with hex value XY, so "a%20b" becomes "a b"; a '%' with fewer
    // than two characters after it is copied as is.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value of one query item of a URL, decoded.
std::optional<std::string> queryValue(const std::string& url, const std::string& name) {
    // Splits the part after the first '?' on '&' and compares the text before '=' with `name`. For
    // "mailto:x?subject=a%20b&body=c", asking for "body" gives "c". It returns nullopt when there
    // is no '?' or no item has that name.
    const std::size_t query = url.find('?');
    if (query == std::string::npos) return std::nullopt;
    std::size_t at = query + 1;
    while (at <= url.size()) {
        const std::size_t end = std::min(url.find('&', at), url.size());
        const std::string item = url.substr(at, end - at);
        const std::size_t equals = item.find('=');
        if (item.substr(0, equals) == name) return percentDecoded(item.substr(equals + 1));
        // Moving past `end` ends the loop once the last item has been read, because `at` then
        // exceeds the URL's size.
        at = end + 1;
    }
    return std::nullopt;
}

} // namespace

TEST(FeedbackType, RawValuesMatchExactly) {
    EXPECT_EQ(rawValue(FeedbackType::bug), "Bug Report");
    EXPECT_EQ(rawValue(FeedbackType::feature), "Feature Request");
    EXPECT_EQ(feedbackTypeFromRawValue("Feature Request"), FeedbackType::feature);
    // Matching is exact and case-sensitive: a trailing blank, lower case, a short form or an empty
    // string all give nullopt.
    for (const char* text : {"feature request", "Bug Report ", "bug", ""})
        EXPECT_EQ(feedbackTypeFromRawValue(text), std::nullopt) << text;
    // The bug type comes first, which the bare form below relies on when it expects "[Bug Report]"
    // without setting a type.
    EXPECT_EQ(allFeedbackTypes[0], FeedbackType::bug);
}

TEST(FeedbackView, CanSendOnlyWithSummaryAndDetailsBeyondBlanks) {
    struct Row {
        std::string subject, message;
        bool canSend;
    };
    // Only blanks count as empty: spaces, tabs and Unicode space separators. Both fields must have
    // something else in them before the form can be sent.
    const std::vector<Row> rows = {
        {"", "", false},
        {" \t ", "details", false},
        {"\u3000\u00A0", "details", false}, // space separators are blanks too
        {"Crash", " \t", false},
        {"Crash", "\n\n", true}, // line breaks are not trimmed
        {"Crash", "x", true},
    };
    for (const Row& row : rows) {
        // A fresh form for each row, so that no row depends on the one before it.
        Form form;
        form.view.subject = row.subject;
        form.view.message = row.message;
        EXPECT_EQ(form.view.canSend(), row.canSend) << "[" << row.subject << "] [" << row.message << "]";
    }
}

TEST(FeedbackView, BuildsTheSubjectAndBodyOfTheMessage) {
    Form form;
    form.view.feedbackType = FeedbackType::feature;
    form.view.subject = "  Export to CSV ";
    form.view.message = "Please add it.";
    // The subject is trimmed and prefixed with the bracketed type. The body is the message, a
    // blank line, "---", then name, version and (build), then the system name with
    // major.minor.patch.
    EXPECT_EQ(form.view.subjectLine(), "[Feature Request] Export to CSV");
    EXPECT_EQ(form.view.body(), "Please add it.\n\n---\nSnagwell 2.3 (45)\nmacOS 14.6.1");

    // The trailing tab of the message is dropped while its leading line breaks stay.
    Form bareForm(bare, {"macOS", 15, 0, 0});
    bareForm.view.subject = "x";
    bareForm.view.message = "\n\nafter breaks\t";
    EXPECT_EQ(bareForm.view.subjectLine(), "[Bug Report] x");
    EXPECT_EQ(bareForm.view.body(), "\n\nafter breaks\n\n---\nSnagwell 1.0 (1)\nmacOS 15.0.0");
}

TEST(FeedbackView, TheMailtoURLCarriesEveryCharacterIntact) {
    Form form;
    form.view.subject = "a&b=c+d #1?%/";
    form.view.message = "line one\r\nline two & more\n\u00E9\u2192 <x>";
    const std::optional<std::string> url = form.view.feedbackURL();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->substr(0, url->find('?')), "mailto:" + std::string(FeedbackView::supportAddress));
    // Each reserved character is percent-encoded: '[' as %5B, space as %20, '&' as %26, '=' as
    // %3D, '+' as %2B, '#' as %23, '?' as %3F, '%' as %25 and '/' as %2F. A '+' is therefore never
    // read back as a space.
    EXPECT_EQ(url->substr(url->find('?'), url->find('&') - url->find('?')),
              "?subject=%5BBug%20Report%5D%20a%26b%3Dc%2Bd%20%231%3F%25%2F");
    // Nothing of the user's text can start another item or header, or end the URL.
    EXPECT_EQ(std::count(url->begin(), url->end(), '?'), 1);
    // The single '&' is the one that separates the subject item from the body item.
    EXPECT_EQ(std::count(url->begin(), url->end(), '&'), 1);
    EXPECT_EQ(url->find_first_of(" \r\n#+<>"), std::string::npos);
    EXPECT_EQ(queryValue(*url, "subject"), form.view.subjectLine());
    EXPECT_EQ(queryValue(*url, "body"), form.view.body());
    // The message's CR LF is kept as two encoded bytes and is not normalized.
    EXPECT_NE(url->find("%0D%0A"), std::string::npos);
}

TEST(FeedbackView, OnlyAPlainMailboxMakesAURL) {
    EXPECT_EQ(FeedbackView::mailtoURL("help@example.org", {{"subject", "hi there"}}),
              "mailto:help@example.org?subject=hi%20there");
    // An address is refused when it has no '@', more than one '@', or an empty local part or
    // domain, or when it contains a blank, '?', '#' or '&'.
    for (const char* address : {"", "no-at-sign", "@example.org", "a@", "a@b@c", "a@b?cc=x", "a b@c", "a@b#x", "a@b&c"})
        EXPECT_EQ(FeedbackView::mailtoURL(address, {}), std::nullopt) << address;
}

TEST(FeedbackView, SendingOpensTheMessageOnceAndClosesTheWindow) {
    Form form;
    form.view.subject = "Crash";
    form.view.message = "On save.";
    form.view.sendFeedback();
    ASSERT_EQ(form.opener.opened.size(), 1u);
    EXPECT_EQ(form.opener.opened[0], form.view.feedbackURL());
    // A URL the opener accepts closes the window exactly once.
    EXPECT_EQ(form.dismissals, 1);

    // With no handler for mail, the window stays open and keeps what was typed.
    Form unhandled;
    unhandled.opener.accepts = false;
    unhandled.view.subject = "Crash";
    unhandled.view.message = "On save.";
    unhandled.view.sendFeedback();
    // The URL is still tried once; only the dismissal depends on whether the opener accepts it.
    EXPECT_EQ(unhandled.opener.opened.size(), 1u);
    EXPECT_EQ(unhandled.dismissals, 0);

    Form cancelled;
    // Cancelling closes the window without opening anything.
    cancelled.view.cancel();
    EXPECT_TRUE(cancelled.opener.opened.empty());
    EXPECT_EQ(cancelled.dismissals, 1);
}

TEST(FeedbackView, SystemVersionFromTheKernelRelease) {
    using V = FeedbackView::SystemVersion;
    // Dot-separated numbers are read from the front, and anything after the digits of a part is
    // ignored: "6.1.0-18-amd64" gives 6.1.0, and a missing patch number reads as 0.
    EXPECT_EQ(V::fromRelease("Linux", "6.1.0-18-amd64"), (V{"Linux", 6, 1, 0}));
    EXPECT_EQ(V::fromRelease("Linux", "5.15"), (V{"Linux", 5, 15, 0}));
    EXPECT_EQ(V::fromRelease("Linux", "weird"), (V{"Linux", 0, 0, 0}));
    // Once a part is not numeric, it and every later part read as 0, so the 9 in "4.x.9" is never
    // used.
    EXPECT_EQ(V::fromRelease("Linux", "4.x.9"), (V{"Linux", 4, 0, 0}));
}
