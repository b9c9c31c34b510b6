/*
 * Tests PreviewProvider in this process: whole pages against expected HTML fixtures byte for byte,
 * the reply's metadata, the errors it passes on for unreadable inputs, escapeHTML, and
 * renderIssueCards on numbers, excerpts, empty lists and long lists. The excerpt rule, the first
 * 120 user-perceived characters, is checked through excerptOf, which renders a one-issue card with
 * cardsOf and cuts the excerpt out of its markup. The last test holds GraphemeCutter against ICU's
 * character break iterator, used as the reference, on every text built from three pieces of a list
 * of characters the grapheme rules treat specially.
 */
#include "GraphemeCutter.h"
#include "Peekstone/PreviewProvider.h"
#include "ProcessRunner.h"

#include "TestSupport/ChildPeak.h"
#include "TestSupport/TempFolder.h"

#include <PlatformCore/FileError.h>
#include <RuzezeRev/IssuesError.h>
#include <RuzezeRev/IssuesJSONCoder.h>

#include <gtest/gtest.h>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using Peekstone::PreviewProvider;
using Peekstone::PreviewRequest;
using PeekstoneTests::readFile;
using Platform::FileError;
using RuzezeRev::Issue;
using RuzezeRev::IssuesError;

namespace {

const std::filesystem::path dataFolder = SNAGWELL_TEST_DATA;

// Where two texts part, for a readable failure on long pages.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    // i ends as the length of the common prefix: the offset of the first differing byte, or the
    // shorter length when one text is a prefix of the other.
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    // Shows up to 80 bytes from 40 before the difference, so i = 100 gives bytes 60 to 139 and i =
    // 10 starts at 0; since i never exceeds either length, the start always lies within the text.
    const auto around = [i](const std::string& text) { return text.substr(i < 40 ? 0 : i - 40, 80); };
    return "first difference at byte " + std::to_string(i) + "\n  actual:   [" + around(actual) + "]\n  expected: [" +
           around(expected) + "]";
}

std::string cardsOf(const Issue& issue) {
    // The list holds a pointer to issue, so the issue must stay alive for the call.
    const std::vector<const Issue*> list{&issue};
    return PreviewProvider::renderIssueCards(list, std::nullopt);
}

// The excerpt of a one-issue card, or nothing when the card has none.
std::optional<std::string> excerptOf(const std::string& description) {
    Issue issue;
    issue.description = description;
    const std::string card = cardsOf(issue);
    // The excerpt's div must be the card's last element, so its text lies between open and the
    // card's closing "</div>\n</div>".
    const std::string open = "<div class='meta'>";
    const std::string close = "</div>\n</div>";
    const std::size_t start = card.find(open);
    if (start == std::string::npos) return std::nullopt;
    EXPECT_TRUE(card.ends_with(close)) << card;
    // Length is the whole card minus the closing tags minus everything up to the end of open; only
    // the first occurrence of open counts.
    return card.substr(start + open.size(), card.size() - close.size() - start - open.size());
}

std::string repeat(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

class PreviewPageFixture : public testing::TestWithParam<const char*> {};

} // namespace

TEST_P(PreviewPageFixture, PageMatchesTheExpectedFileByteForByte) {
    const std::string name = GetParam();
    const auto reply = PreviewProvider{}.providePreview({dataFolder / (name + ".issues")});
    // data is a callback, and calling it renders the page.
    const std::string page = reply.data();
    const std::string expected = readFile(dataFolder / (name + ".html"));
    EXPECT_TRUE(page == expected) << firstDifference(page, expected);
}

INSTANTIATE_TEST_SUITE_P(Documents, PreviewPageFixture, testing::Values("empty", "cards", "resolved-only", "unicode"),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param;
                             // gtest names allow only letters, digits and underscores, so
                             // "resolved-only" becomes "resolvedonly".
                             std::erase(name, '-');
                             return name;
                         });

TEST(PreviewReply, IsHtmlOfThePreferredSizeAndItsCallbackGivesThePage) {
    const auto reply = PreviewProvider{}.providePreview({dataFolder / "empty.issues"});
    EXPECT_EQ(reply.contentType, "text/html");
    EXPECT_EQ(reply.preferredContentSize, (Peekstone::PreviewSize{800, 600}));
    ASSERT_TRUE(reply.data);
    const std::string first = reply.data();
    // A second call of the callback must give the same page as the first.
    EXPECT_EQ(reply.data(), first);
    // The page begins with the provider's fixed header and ends with the closing body and html
    // tags, with no newline after them.
    EXPECT_TRUE(first.starts_with(PreviewProvider::previewPageHeader));
    EXPECT_TRUE(first.ends_with("\n</body>\n</html>"));
}

TEST(PreviewFailures, UnreadableFilesGiveAReadErrorNamingTheFile) {
    try {
        PreviewProvider{}.providePreview({dataFolder / "no-such-file.issues"});
        FAIL() << "a missing file gave a page";
    } catch (const FileError& error) {
        // The error names the file by its name only, not its folder.
        EXPECT_EQ(error, FileError(FileError::Code::fileReadNoSuchFile, "no-such-file.issues"));
    }
}

// What is not a regular file is refused at once: a FIFO without a writer would block the read
// for ever. (Endless devices are tried on the program itself, which a test can stop.)
TEST(PreviewFailures, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    const TestSupport::TempFolder folder("peekstone-test");
    const std::filesystem::path fifo = folder.path() / "pipe.issues";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {fifo, folder.path()}) {
        // The attempt runs on its own thread so that a blocked read shows as a wait that times
        // out.
        auto attempt = std::async(std::launch::async, [path]() -> std::optional<FileError> {
            try {
                PreviewProvider{}.providePreview({path});
            } catch (const FileError& error) {
                return error;
            }
            return std::nullopt;
        });
        // The future from std::async waits for its thread when destroyed, so a blocked reader must
        // be let go before the loop moves on; a non-blocking open for writing succeeds while a
        // reader has the FIFO open, and closing it gives that reader end of file.
        if (attempt.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << path << " blocks";
            // A writer lets a blocked reader go, so that the test ends.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) ::close(writer);
            continue;
        }
        const std::optional<FileError> error = attempt.get();
        ASSERT_TRUE(error) << path << " gave a page";
        EXPECT_EQ(*error, FileError(FileError::Code::fileReadNotRegularFile, path.filename().string())) << path;
        // The description quotes the name with curly quotes and uses a typographic apostrophe.
        EXPECT_EQ(error->description(), "The file \u201C" + path.filename().string() +
                                            "\u201D couldn\u2019t be opened because it isn\u2019t a regular file.");
    }
}

TEST(PreviewFailures, UnreadableDocumentsPassTheirIssuesErrorUnchanged) {
    // The inner catch checks the exact error value and rethrows, so EXPECT_THROW then checks the
    // type as well.
    EXPECT_THROW(
        {
            try {
                PreviewProvider{}.providePreview({dataFolder / "schema-version-2.issues"});
            } catch (const IssuesError& error) {
                EXPECT_EQ(error, IssuesError::unsupportedSchemaVersion(2, 1));
                throw;
            }
        },
        IssuesError);
    const std::string invalid = readFile(dataFolder / "invalid-json.issues");
    try {
        PreviewProvider{}.providePreview({dataFolder / "invalid-json.issues"});
        FAIL() << "invalid JSON gave a page";
    } catch (const IssuesError& error) {
        // For invalid JSON only the kind is compared, since the message carries the decoder's own
        // detail.
        EXPECT_EQ(error.kind(), IssuesError::Case::decodingFailed);
    }
}

// A large file of junk is refused from its first bytes: the read stops there, with the decoder's text.
TEST(PreviewFailures, AGibibyteOfNulBytesIsRefusedFromItsFirstBytes) {
    TestSupport::TempFolder folder("preview-test");
    const std::filesystem::path junk = folder / "nul.issues";
    std::ofstream(junk).close();
    // The file reaches 1 GiB of zero bytes by resizing alone.
    std::filesystem::resize_file(junk, std::uintmax_t{1} << 30);
    // readDocument runs in a child whose memory growth is measured; the lambda's result becomes
    // run.passed and is true only for the exact decoding error.
    const TestSupport::ChildPeak run = TestSupport::runInChild([&junk] {
        try {
            PreviewProvider::readDocument(junk);
        } catch (const IssuesError& error) {
            return error == IssuesError::decodingFailed("line 1, column 1: unexpected control character 0x00");
        }
        return false;
    });
    EXPECT_TRUE(run.passed);
    // Growth under 64 MiB shows the read stopped near the start rather than taking in the whole
    // gibibyte.
    EXPECT_LT(run.peakGrowthBytes, std::size_t{64} << 20);
}

TEST(EscapeHTML, ReplacesTheFourCharactersAndKeepsEverythingElse) {
    // Only &, <, > and " are replaced; an apostrophe and non-ASCII text pass through, and an
    // existing reference such as "&amp;" is escaped again.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a & b", "a &amp; b"},
        {"&amp;", "&amp;amp;"},
        {"<b>\"x\"</b>", "&lt;b&gt;&quot;x&quot;&lt;/b&gt;"},
        {"it's", "it's"},
        {"\u00e9\U0001F600&", "\u00e9\U0001F600&amp;"},
        {"&&<<>>\"\"", "&amp;&amp;&lt;&lt;&gt;&gt;&quot;&quot;"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(PreviewProvider::escapeHTML(text), expected) << text;
}

TEST(RenderIssueCards, EmptyListGivesNothingOrTheEscapedMessage) {
    const std::vector<const Issue*> none;
    // With no message an empty list gives nothing at all; an empty message still gives the
    // paragraph, and a message is escaped with its apostrophes left alone.
    EXPECT_EQ(PreviewProvider::renderIssueCards(none, std::nullopt), "");
    EXPECT_EQ(PreviewProvider::renderIssueCards(none, ""), "<p class='empty'></p>");
    EXPECT_EQ(PreviewProvider::renderIssueCards(none, "Nothing <here> & 'there'"),
              "<p class='empty'>Nothing &lt;here&gt; &amp; 'there'</p>");
}

TEST(RenderIssueCards, NumbersAreZeroPaddedToThreeDigits) {
    // At least three characters, counting a minus sign, so -5 gives "-05"; wider numbers are not
    // cut, and INT64_MIN comes out whole.
    const std::pair<std::int64_t, std::string> cases[] = {
        {7, "#007"}, {0, "#000"}, {99, "#099"}, {1000, "#1000"}, {-5, "#-05"}, {INT64_MIN, "#-9223372036854775808"},
    };
    for (const auto& [number, expected] : cases) {
        Issue issue;
        issue.number = number;
        EXPECT_NE(cardsOf(issue).find("<span class=\"num\">" + expected + "</span>"), std::string::npos) << number;
    }
}

TEST(RenderIssueCards, ExcerptIsTheFirst120UserPerceivedCharacters) {
    // family is one character made of four people joined by zero-width joiners; flag is one
    // character of two regional indicators.
    const std::string family = "\U0001F469\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    const std::string flag = "\U0001F1E9\U0001F1EA";
    // "\r\n" counts as one character; a combining accent or zero-width joiner after the 120th
    // character stays with it while what follows is dropped; fifty accents on one base still count
    // once; a 241st regional indicator starts a new character and is dropped; a skin tone stays
    // with its hand.
    const std::pair<std::string, std::string> cases[] = {
        {"short", "short"},
        {repeat("a", 120), repeat("a", 120)},
        {repeat("a", 121), repeat("a", 120)},
        {repeat("\r\n", 121), repeat("\r\n", 120)},
        {repeat("a", 119) + "\r\nb", repeat("a", 119) + "\r\n"},
        {repeat("a", 120) + "\u0301b", repeat("a", 120) + "\u0301"},
        {repeat("a", 120) + "\u200D\U0001F600", repeat("a", 120) + "\u200D"},
        {repeat("a", 119) + "e\u0301z", repeat("a", 119) + "e\u0301"},
        {repeat("a", 119) + "o" + repeat("\u0301", 50) + "b", repeat("a", 119) + "o" + repeat("\u0301", 50)},
        {repeat(family, 121), repeat(family, 120)},
        {repeat(flag, 120) + "\U0001F1EB", repeat(flag, 120)},
        {repeat("x", 119) + "\U0001F44D\U0001F3FD" + "y", repeat("x", 119) + "\U0001F44D\U0001F3FD"},
        // Cut before escaping: the excerpt may be longer than 120 bytes of output.
        {repeat("&", 200), repeat("&amp;", 120)},
        {repeat("\u00e9", 150), repeat("\u00e9", 120)},
    };
    for (const auto& [description, expected] : cases) EXPECT_EQ(excerptOf(description), expected) << description;
}

// A long list gives every card, whole and in order.
TEST(RenderIssueCards, ALongListGivesEachCardInOrder) {
    // Titles that need escaping and descriptions of 0 to 299 "é" characters give excerpts both
    // under and over the 120-character limit.
    std::vector<Issue> issues(20'000);
    std::vector<const Issue*> list;
    std::string oneByOne;
    for (std::size_t i = 0; i < issues.size(); ++i) {
        issues[i].number = static_cast<std::int64_t>(i);
        issues[i].title = "Title " + std::to_string(i) + " <&>";
        issues[i].description = repeat("\u00e9", i % 300);
        list.push_back(&issues[i]);
        oneByOne += cardsOf(issues[i]);
    }
    const std::string cards = PreviewProvider::renderIssueCards(list, std::nullopt);
    // The list must render as exactly the concatenation of its single-issue cards, so nothing is
    // added between cards and none is lost or reordered.
    EXPECT_TRUE(cards == oneByOne) << firstDifference(cards, oneByOne);
}

TEST(RenderIssueCards, NoDescriptionLeavesAnEmptyLineOfTwoSpaces) {
    Issue issue;
    issue.number = 1;
    // An empty description gives no excerpt div.
    EXPECT_EQ(excerptOf(""), std::nullopt);
    // The card still has a line of two spaces between its header line and the closing tag.
    EXPECT_TRUE(cardsOf(issue).ends_with("</span></div>\n  \n</div>"));
}

namespace {

// Where ICU's character break iterator, run from the start, cuts the text: the reference.
std::vector<std::size_t> boundariesOf(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    // A character instance for the root locale applies ICU's default grapheme cluster rules.
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText utext = UTEXT_INITIALIZER;
    // The iterator works on the UTF-8 bytes directly, so boundaries come back as byte offsets into
    // text.
    utext_openUTF8(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
    iterator->setText(&utext, status);
    // ICU calls do nothing once status holds an error, so one check after setup covers all three
    // calls.
    EXPECT_TRUE(U_SUCCESS(status));
    std::vector<std::size_t> boundaries;
    iterator->first();
    // Offset 0 from first() is not stored, so boundaries[k - 1] is the end of the k-th character
    // and the last entry is the text's length.
    for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next())
        boundaries.push_back(static_cast<std::size_t>(at));
    // The iterator refers to utext, so it is destroyed before utext is closed.
    iterator.reset();
    utext_close(&utext);
    return boundaries;
}

} // namespace

// The cutter takes shortcuts between characters that no joining rule can touch; around every
// kind of joining character it must still cut exactly where the break iterator does.
TEST(GraphemeCutter, CutsWhereTheBreakIteratorDoesAtEveryCount) {
    // Besides line breaks, combining marks, joiners, emoji sequences, regional indicators and
    // Hangul jamo, the list ends with malformed UTF-8: a lone lead byte, a cut three-byte sequence
    // and a byte that never occurs in UTF-8.
    const std::vector<std::string> pieces = {
        "a",
        " ",
        "\t",
        "\r",
        "\n",
        "\r\n",
        "\u00e9",
        "e\u0301",
        "\u0301",
        "\u200D",
        "\uFE0F",
        "\u65e5",
        "\u2014",
        "\u00A9",
        "\U0001F600",
        "\U0001F469\u200D\U0001F467",
        "\U0001F44D\U0001F3FD",
        "\U0001F1E9",
        "\U0001F1EA",
        "\u0915\u094D\u0937",
        "\u1100",
        "\u1161",
        "\u11A8",
        "\uAC00",
        "\uAC01",
        "\u0600",
        "\u0E33",
        "\U00020000",
        "\xC3",
        "\xE6\x97",
        "\xFF",
    };
    // One cutter serves every call, so nothing it keeps between calls may change a later result.
    Peekstone::GraphemeCutter cutter;
    std::size_t checked = 0;
    for (const std::string& first : pieces)
        for (const std::string& second : pieces)
            for (const std::string& third : pieces) {
                // Every ordered triple of the 31 pieces gives 29,791 texts, each ending in "z" so
                // that the last piece is followed by a character.
                const std::string text = first + second + third + "z";
                const std::vector<std::size_t> boundaries = boundariesOf(text);
                // count runs from 0, which must give an empty prefix, up to the number of
                // characters, which must give the whole text.
                for (std::size_t count = 0; count <= boundaries.size(); ++count) {
                    const std::size_t end = count == 0 ? 0 : boundaries[count - 1];
                    ASSERT_EQ(cutter.leading(text, count), std::string_view(text).substr(0, end))
                        << testing::PrintToString(text) << " cut after " << count;
                    ++checked;
                }
            }
    // Guards against the loops silently checking too little.
    EXPECT_GT(checked, 100'000u);
}
