#include "Peekstone/FileReadError.h"
#include "Peekstone/PreviewProvider.h"
#include "ProcessRunner.h"

#include <RuzezeRev/IssuesError.h>
#include <RuzezeRev/IssuesJSONCoder.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Peekstone::FileReadError;
using Peekstone::PreviewProvider;
using Peekstone::PreviewRequest;
using PeekstoneTests::readFile;
using RuzezeRev::Issue;
using RuzezeRev::IssuesError;

namespace {

const std::filesystem::path dataFolder = SNAGWELL_TEST_DATA;

// Where two texts part, for a readable failure on long pages.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    const auto around = [i](const std::string& text) { return text.substr(i < 40 ? 0 : i - 40, 80); };
    return "first difference at byte " + std::to_string(i) + "\n  actual:   [" + around(actual) + "]\n  expected: [" +
           around(expected) + "]";
}

std::string cardsOf(const Issue& issue) {
    const std::vector<const Issue*> list{&issue};
    return PreviewProvider::renderIssueCards(list, std::nullopt);
}

// The excerpt of a one-issue card, or nothing when the card has none.
std::optional<std::string> excerptOf(const std::string& description) {
    Issue issue;
    issue.description = description;
    const std::string card = cardsOf(issue);
    const std::string open = "<div class='meta'>";
    const std::string close = "</div>\n</div>";
    const std::size_t start = card.find(open);
    if (start == std::string::npos) return std::nullopt;
    EXPECT_TRUE(card.ends_with(close)) << card;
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
    const std::string page = reply.data();
    const std::string expected = readFile(dataFolder / (name + ".html"));
    EXPECT_TRUE(page == expected) << firstDifference(page, expected);
}

INSTANTIATE_TEST_SUITE_P(Documents, PreviewPageFixture,
                         testing::Values("empty", "cards", "resolved-only", "unicode"),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST(PreviewReply, IsHtmlOfThePreferredSizeAndItsCallbackGivesThePage) {
    const auto reply = PreviewProvider{}.providePreview({dataFolder / "empty.issues"});
    EXPECT_EQ(reply.contentType, "text/html");
    EXPECT_EQ(reply.preferredContentSize, (Peekstone::PreviewSize{800, 600}));
    ASSERT_TRUE(reply.data);
    const std::string first = reply.data();
    EXPECT_EQ(reply.data(), first);
    EXPECT_TRUE(first.starts_with(PreviewProvider::previewPageHeader));
    EXPECT_TRUE(first.ends_with("\n</body>\n</html>"));
}

TEST(PreviewFailures, UnreadableFilesGiveAReadErrorNamingTheFileAndTheReason) {
    const std::filesystem::path missing = dataFolder / "no-such-file.issues";
    try {
        PreviewProvider{}.providePreview({missing});
        FAIL() << "a missing file gave a page";
    } catch (const FileReadError& error) {
        EXPECT_EQ(error.reason().value(), ENOENT);
        EXPECT_EQ(error.errorDescription(),
                  "The file \u201C" + missing.string() + "\u201D couldn\u2019t be opened: No such file or directory.");
    }
    try {
        PreviewProvider{}.providePreview({dataFolder});
        FAIL() << "a folder gave a page";
    } catch (const FileReadError& error) {
        EXPECT_EQ(error.step(), FileReadError::Step::read);
        EXPECT_EQ(error.errorDescription(),
                  "The file \u201C" + dataFolder.string() + "\u201D couldn\u2019t be read: Is a directory.");
    }
}

// A file whose size is not known up front (a pipe) is read whole however often the buffer grows.
TEST(PreviewReply, AFileOfUnknownSizeIsReadWhole) {
    RuzezeRev::IssuesDocumentModel model = RuzezeRev::IssuesJSONCoder::decode(readFile(dataFolder / "cards.issues"));
    model.project.summary = repeat("long summary é ", 20'000);
    const std::string bytes = RuzezeRev::IssuesJSONCoder::encode(model);
    ASSERT_GT(bytes.size(), 3u * 65536);

    const std::filesystem::path pipe = std::filesystem::temp_directory_path() /
                                       ("preview-pipe-" + std::to_string(::getpid()) + ".issues");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Should the reader stop early, the writer gets an error instead of the signal.
    const auto previousHandler = std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        // Small pieces, so that the reader sees many short reads.
        for (std::size_t at = 0; fd >= 0 && at < bytes.size(); at += 1000)
            if (::write(fd, bytes.data() + at, std::min<std::size_t>(1000, bytes.size() - at)) < 0) break;
        if (fd >= 0) ::close(fd);
    });
    std::string page;
    try {
        page = PreviewProvider{}.providePreview({pipe}).data();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    writer.join();
    std::signal(SIGPIPE, previousHandler);
    std::filesystem::remove(pipe);
    EXPECT_TRUE(page == PreviewProvider::renderPreviewPage(model));
}

TEST(PreviewFailures, UnreadableDocumentsPassTheirIssuesErrorUnchanged) {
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
        EXPECT_EQ(error.kind(), IssuesError::Case::decodingFailed);
    }
}

TEST(EscapeHTML, ReplacesTheFourCharactersAndKeepsEverythingElse) {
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
    EXPECT_EQ(PreviewProvider::renderIssueCards(none, std::nullopt), "");
    EXPECT_EQ(PreviewProvider::renderIssueCards(none, ""), "<p class='empty'></p>");
    EXPECT_EQ(PreviewProvider::renderIssueCards(none, "Nothing <here> & 'there'"),
              "<p class='empty'>Nothing &lt;here&gt; &amp; 'there'</p>");
}

TEST(RenderIssueCards, NumbersAreZeroPaddedToThreeDigits) {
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
    const std::string family = "\U0001F469\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    const std::string flag = "\U0001F1E9\U0001F1EA";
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

TEST(RenderIssueCards, NoDescriptionLeavesAnEmptyLineOfTwoSpaces) {
    Issue issue;
    issue.number = 1;
    EXPECT_EQ(excerptOf(""), std::nullopt);
    EXPECT_TRUE(cardsOf(issue).ends_with("</span></div>\n  \n</div>"));
}
