/*
 * Exercises IssuesJSONCoder end to end through encode, decode, decodePadded and refuseAtStart, and
 * the texts of IssuesError. Writing is checked against exact canonical bytes: keys sorted at every
 * depth, two-space indent, " : " between key and value, absent optionals left out, one final line
 * feed, and failures that name the field path. Reading is lenient about missing, null and unknown
 * values, yet strict about integers, dates and JSON syntax, and reports the first failure in
 * declaration and list order. The helpers build one-issue documents and catch expected errors, and
 * RandomDocuments feeds seeded models to the round-trip properties.
 */
#include "ModelFixtures.h"

#include <RuzezeRev/IssuesError.h>
#include <RuzezeRev/IssuesJSONCoder.h>

#include <gtest/gtest.h>
#include <simdjson.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <random>

namespace {

using namespace ModelFixtures;

// Runs decode only for its throw and hands back the caught IssuesError for comparison. When decode
// succeeds, the failure is recorded with the first 200 bytes of input, and missingOpenSection is
// returned only so that the function has a value to give.
IssuesError decodeError(std::string_view bytes) {
    try {
        IssuesJSONCoder::decode(bytes);
    } catch (const IssuesError& error) {
        return error;
    }
    ADD_FAILURE() << "decoded without error: " << bytes.substr(0, 200);
    return IssuesError::missingOpenSection();
}

// A document whose only issue is the given object text.
std::string withIssue(std::string_view issue) {
    // For example withIssue("{}") gives {"schemaVersion":1,"issues":[{}]}; version 1 passes the
    // schema rule, so any failure comes from the issue itself.
    return std::string(R"({"schemaVersion":1,"issues":[)") + std::string(issue) + "]}";
}

// The EXPECT only records a wrong count; at(0) then throws std::out_of_range on an empty list, so
// a document without issues ends in an exception rather than a read past the vector.
Issue decodeIssue(std::string_view issue) {
    const IssuesDocumentModel model = IssuesJSONCoder::decode(withIssue(issue));
    EXPECT_EQ(model.issues.size(), 1u);
    return model.issues.at(0);
}

// The exact bytes of an encoded empty model: sorted keys, two spaces per level, " : " separators,
// an empty object as {} and empty arrays as [], the project id inserted as given, and one line
// feed after the closing brace. The preamble's line breaks appear as the JSON escape backslash-n,
// hence the doubled backslashes in the literal.
std::string emptyDocumentText(const std::string& projectId) {
    return "{\n"
           "  \"export\" : {\n"
           "    \"preambleMarkdown\" : \"# Issues\\n\\nA running log of known issues, bugs, and feature requests.\\n\\n"
           "> **Note:** This file is a markdown export from an Snagwell document. The source of\\n> truth is the "
           "`.issues` document, stored as JSON and managed through the Snagwell\\n> app. Edit issues in the app, not "
           "in this file.\\n\\n---\\n\"\n"
           "  },\n"
           "  \"integrations\" : {},\n"
           "  \"issues\" : [],\n"
           "  \"labels\" : [],\n"
           "  \"milestones\" : [],\n"
           "  \"people\" : [],\n"
           "  \"project\" : {\n"
           "    \"id\" : \"" +
           projectId +
           "\",\n"
           "    \"name\" : \"\",\n"
           "    \"summary\" : \"\"\n"
           "  },\n"
           "  \"schemaVersion\" : 1\n"
           "}\n";
}

// Every object's keys, at every depth, in strictly ascending byte order.
void expectSortedKeys(simdjson::dom::element value, const std::string& where) {
    // Walks objects and arrays recursively; where grows into a path such as .issues[].title for
    // the message. previous < key compares std::string contents as unsigned bytes, so the order
    // checked is byte order, and since the test is strict a repeated key fails too. Scalars end
    // the walk.
    if (value.is_object()) {
        std::string previous;
        bool first = true;
        const simdjson::dom::object object = value.get_object().value();
        for (auto member : object) {
            const std::string key(member.key);
            EXPECT_TRUE(first || previous < key) << where << ": " << previous << " before " << key;
            previous = key;
            first = false;
            expectSortedKeys(member.value, where + "." + key);
        }
    } else if (value.is_array()) {
        const simdjson::dom::array array = value.get_array().value();
        for (auto item : array) expectSortedKeys(item, where + "[]");
    }
}

// Seeded random documents for the round-trip properties: every field, optionals present or
// not, texts with everything that needs an escape, extreme numbers, dates across the years
// 0000 to 9999 (their first and last seconds included), all on whole seconds.
class RandomDocuments {
public:
    // A fixed seed with mt19937_64, whose output sequence the standard fixes, and raw draws
    // reduced by modulo instead of a library distribution, give the same documents on every
    // platform.
    explicit RandomDocuments(std::uint64_t seed) : random_(seed) {}

    IssuesDocumentModel next() {
        IssuesDocumentModel model;
        // The version is 1 in 80% of documents, else 0 down to -999; none exceeds 1, so decode
        // accepts each and keeps it as written.
        model.schemaVersion = chance(80) ? 1 : -static_cast<std::int64_t>(below(1000));
        model.project = ProjectInfo{uuid(), text(), text()};
        // Braced initializers evaluate their elements left to right, so the draws for each record
        // happen in a fixed order and the seed alone decides the document.
        if (chance(50)) model.integrations.github = GitHubIntegration{text(), text(), texts(), texts(), optionalText()};
        if (chance(50))
            model.integrations.azureDevOps =
                AzureDevOpsIntegration{text(), text(), optionalText(), optionalText(), optionalText(), text()};
        // below(3) gives 0, 1 or 2 records; the countdown only repeats the body that many times.
        for (std::size_t i = below(3); i > 0; --i) model.labels.push_back({text(), optionalText(), text()});
        for (std::size_t i = below(3); i > 0; --i) model.milestones.push_back({text(), optionalInstant(), chance(50)});
        for (std::size_t i = below(3); i > 0; --i) model.people.push_back({text(), text(), text()});
        model.exportSettings.preambleMarkdown =
            chance(20) ? std::string(ExportSettings::defaultPreambleMarkdown) : text();
        for (std::size_t i = below(5); i > 0; --i) model.issues.push_back(issue());
        return model;
    }

private:
    // n must not be 0, as % by zero is undefined; every caller passes a positive constant or the
    // size of a non-empty list. The slight bias of the modulo does not matter here.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
    bool chance(unsigned percent) { return below(100) < percent; }
    template <typename E>
    E anyCase() {
        const auto cases = allCases<E>();
        return cases[below(cases.size())];
    }

    std::string text() {
        // The pieces cover each kind of byte the writer must treat: quote and backslash, control
        // bytes that need escapes, DEL and slash that must stay raw, multi-byte UTF-8, and text
        // that looks like JSON or markup. The NUL piece is built with an explicit length, because
        // a string_view made from the literal alone would stop at the NUL and be empty.
        static constexpr std::string_view pieces[] = {
            "a",    "Issue",  " ",      "\"",        "\\",           "/",
            "\n",   "\r\n",   "\t",     "\b",        "\f",           std::string_view("\0", 1),
            "\x01", "\x1f",   "\x7f",   "é",         "e\xCC\x81",    "日本語",
            "😀",    "\u2028", "\uFEFF", "</script>", "{\"k\" : [1]}"};
        std::string out;
        // Up to 11 pieces, so an empty text is common and must round-trip as well.
        for (std::size_t i = below(12); i > 0; --i) out += pieces[below(std::size(pieces))];
        return out;
    }
    std::optional<std::string> optionalText() { return chance(50) ? std::optional(text()) : std::nullopt; }
    std::vector<std::string> texts() {
        std::vector<std::string> out(below(4));
        for (std::string& t : out) t = text();
        return out;
    }
    Uuid uuid() {
        Uuid::Bytes bytes;
        // Every byte is random, version and variant bits included, so the coder must carry any
        // bytes and not only version-4 identifiers.
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random_());
        return Uuid(bytes);
    }
    Instant instant() {
        // The range spans last - first + 1 = 315,569,520,000 seconds, which is 10,000 years of
        // 31,556,952 seconds, the mean Gregorian year.
        constexpr std::int64_t first = -62'167'219'200; // 0000-01-01T00:00:00Z
        constexpr std::int64_t last = 253'402'300'799;  // 9999-12-31T23:59:59Z
        // In 5% of draws the time lands exactly on the first or last supported second, the values
        // nearest to leaving the range on writing.
        if (chance(5)) return Instant(std::chrono::seconds(chance(50) ? first : last));
        // random_() % span stays below 315,569,520,000 and so fits std::int64_t; added to first it
        // stays within [first, last].
        return Instant(std::chrono::seconds(first + static_cast<std::int64_t>(random_() % (last - first + 1))));
    }
    std::optional<Instant> optionalInstant() { return chance(50) ? std::optional(instant()) : std::nullopt; }
    std::int64_t integer() {
        // Zero, plus and minus one and both 64-bit extremes come 30% of the time; otherwise the
        // raw draw is converted, which wraps modulo 2^64 and so can give any value.
        static constexpr std::int64_t edges[] = {0, -1, 1, std::numeric_limits<std::int64_t>::min(),
                                                 std::numeric_limits<std::int64_t>::max()};
        return chance(30) ? edges[below(std::size(edges))] : static_cast<std::int64_t>(random_());
    }
    // Any finite value, subnormals and extremes included.
    double number() {
        // The edges hold inexact fractions, the smallest subnormal and smallest normal double, the
        // largest finite double, 1e21, which is written with an exponent, and a whole number above
        // 2^53 whose integer form must still read back exactly.
        static constexpr double edges[] = {0.5,
                                           0.1,
                                           1.0 / 3,
                                           5e-324,
                                           2.2250738585072014e-308,
                                           1.7976931348623157e308,
                                           -2.5,
                                           1e21,
                                           123456789012345678.0};
        if (chance(40)) return edges[below(std::size(edges))];
        // Random bit patterns reach every exponent and sign; memcpy reinterprets the bits without
        // breaking aliasing rules. Only patterns with an all-ones exponent, NaN or infinity, are
        // rejected, about one draw in 2048, so the loop ends quickly.
        for (;;) {
            const std::uint64_t bits = random_();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            if (std::isfinite(value)) return value;
        }
    }
    std::optional<Url> url() {
        static constexpr std::string_view urls[] = {"https://github.com/corvane/snagwell/issues/42",
                                                    "relative/path?q=1#x", "https://例え.jp/パス",
                                                    "mailto:ana@example.org"};
        // 30% of links get no URL; the rest get whatever Url::fromString returns for an absolute,
        // a relative, a non-ASCII or a mailto text.
        return chance(70) ? Url::fromString(urls[below(std::size(urls))]) : std::nullopt;
    }

    Issue issue() {
        // Every Issue field is set, so a field the coder drops or mixes up fails the round trip.
        Issue issue;
        issue.uuid = uuid();
        issue.number = integer();
        issue.title = text();
        issue.type = anyCase<IssueType>();
        issue.priority = anyCase<IssuePriority>();
        issue.status = anyCase<IssueStatus>();
        if (chance(50)) issue.resolutionKind = anyCase<ResolutionKind>();
        issue.labels = texts();
        issue.assignees = texts();
        issue.milestone = optionalText();
        issue.area = text();
        if (chance(60)) issue.estimate = number();
        issue.reportedBy = text();
        issue.reported = instant();
        issue.createdAt = instant();
        issue.updatedAt = instant();
        issue.closedAt = optionalInstant();
        issue.description = text();
        issue.stepsToReproduce = texts();
        issue.environment = text();
        issue.notes = text();
        issue.resolution = text();
        for (std::size_t i = below(3); i > 0; --i) issue.comments.push_back({uuid(), text(), instant(), text()});
        for (std::size_t i = below(3); i > 0; --i) issue.relations.push_back({anyCase<RelationKind>(), uuid()});
        for (std::size_t i = below(3); i > 0; --i) {
            // Half github, a quarter azureDevOps and a quarter other with a random, sometimes
            // empty, raw value.
            const RemoteProvider provider = chance(50)   ? RemoteProvider::github()
                                            : chance(50) ? RemoteProvider::azureDevOps()
                                                         : RemoteProvider::other(text());
            issue.remoteLinks.push_back({provider, text(), url(), optionalInstant(), optionalInstant()});
        }
        return issue;
    }

    std::mt19937_64 random_;
};

// ---- writing ----

TEST(JsonCoderEncode, EmptyDocumentHasExactBytes) {
    // The encoder's layout is pinned byte for byte; the id is read from the model, so the expected
    // text needs no fixed id.
    const IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    EXPECT_EQ(IssuesJSONCoder::encode(model), emptyDocumentText(model.project.id.uuidString()));
}

TEST(JsonCoderEncode, KeysAreSortedAtEveryDepthAndFileEndsInOneLineFeed) {
    const std::string bytes = IssuesJSONCoder::encode(fullDocument());
    simdjson::dom::parser parser;
    // parse(...).value() throws if the output is not JSON, which fails the test as well.
    expectSortedKeys(parser.parse(bytes).value(), "");
    ASSERT_GE(bytes.size(), 2u);
    // The last two bytes must be the closing brace and a single line feed, so neither a missing
    // nor a doubled line feed passes.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "}\n");
}

TEST(JsonCoderEncode, ValueForms) {
    const std::string bytes = IssuesJSONCoder::encode(fullDocument());
    for (const char* expected : {
             R"("title" : "Crash with \"quotes\", back\\slash, tab\t and control \u0001 chars")",
             R"("url" : "https://github.com/corvane/snagwell/issues/42")",
             R"("createdAt" : "2025-01-15T14:31:00Z")",
             R"("uuid" : "11111111-2222-4333-8444-555555555555")",
             R"("estimate" : 2.5)",
             R"("number" : -3)",
             R"("isClosed" : true)",
             R"("resolutionKind" : "wontFix")",
             R"("provider" : "jira")",
             "\"defaultAssignees\" : [],",
             "\"defaultLabels\" : [\n        \"bug\",\n        \"triage\"\n      ],",
             R"("description" : "Line one\nLine two\r\nnon-ASCII: 日本語)",
             "\"reported\" : \"1965-",
         })
        EXPECT_NE(bytes.find(expected), std::string::npos) << expected;
    // No escaped slash anywhere, and no null: an absent optional is left out rather than written
    // as null.
    EXPECT_EQ(bytes.find("\\/"), std::string::npos);
    EXPECT_EQ(bytes.find("null"), std::string::npos);
}

// Texts are scanned a word at a time; an escape must be found at every place in a word and in
// the short tail, and the bytes around it must come out unchanged.
TEST(JsonCoderEncode, EscapesAtEveryPositionOfATextAreWritten) {
    struct Special {
        std::string raw;
        std::string written;
    };
    const Special specials[] = {{"\"", "\\\""},      {"\\", "\\\\"},   {"\n", "\\n"}, {std::string(1, '\0'), "\\u0000"},
                                {"\x1f", "\\u001f"}, {"\x7f", "\x7f"}, {" ", " "},    {"é", "é"},
                                {"/", "/"}};
    // Every length from 1 to 19 and every position in it; for length 3, position 1 and a quote,
    // the name is a"b and the written value a\"b. Multi-byte raw texts make the name longer than
    // length, which shifts the tail as well.
    for (std::size_t length = 1; length <= 19; ++length)
        for (std::size_t at = 0; at < length; ++at)
            for (const Special& special : specials) {
                IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
                model.project.name = std::string(at, 'a') + special.raw + std::string(length - at - 1, 'b');
                // The fragment ends in a comma because summary follows name in sorted key order.
                const std::string expected = "\"name\" : \"" + std::string(at, 'a') + special.written +
                                             std::string(length - at - 1, 'b') + "\",";
                const std::string bytes = IssuesJSONCoder::encode(model);
                EXPECT_NE(bytes.find(expected), std::string::npos) << expected;
                // Each name also reads back unchanged, so the escapes written and the reading
                // agree.
                EXPECT_EQ(IssuesJSONCoder::decode(bytes).project.name, model.project.name) << expected;
            }
}

// Whole values beyond 64 bits must not come out as integer literals, which the reader refuses.
TEST(JsonCoderEncode, EstimatesAreWrittenSoThatTheyReadBack) {
    struct Case {
        double estimate;
        std::string written;
    };
    // Whole values that fit 64 bits are written as integers, others with an exponent: 2^64 gets an
    // exponent, while 18446744073709549568, the largest double below 2^64, is written whole; -2^63
    // is whole and the next lower double, 2048 further down, is not. -0.0 is written 0, and since
    // -0.0 == 0.0 the read-back check holds.
    const Case cases[] = {
        {2.5, "2.5"},
        {-0.0, "0"},
        {5e-324, "5e-324"},
        {1e21, "1e+21"},
        {246338799086355808256.0, "2.463387990863558e+20"},
        {18446744073709551616.0, "1.8446744073709552e+19"},
        {18446744073709549568.0, "18446744073709549568"},
        {-9223372036854775808.0, "-9223372036854775808"},
        {-9223372036854777856.0, "-9.223372036854778e+18"},
    };
    for (const Case& c : cases) {
        IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
        model.issues.resize(1);
        model.issues[0].estimate = c.estimate;
        const std::string bytes = IssuesJSONCoder::encode(model);
        // The trailing comma and line feed show that more keys follow estimate.
        EXPECT_NE(bytes.find("\"estimate\" : " + c.written + ",\n"), std::string::npos) << c.written;
        EXPECT_EQ(IssuesJSONCoder::decode(bytes).issues.at(0).estimate, c.estimate) << c.written;
    }
}

TEST(JsonCoderEncode, FractionOfASecondIsDroppedDownwards) {
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    Issue issue;
    // Fractions are dropped toward the past, not toward zero: 14:30:00.999999 is written 14:30:00,
    // and half a second before the epoch becomes 23:59:59 of the day before, not 00:00:00; the
    // read-back value is then exactly at().
    issue.reported = at() + std::chrono::microseconds(999'999);
    issue.createdAt = Instant(std::chrono::seconds(-1)) + std::chrono::milliseconds(500); // 1969-12-31T23:59:59.5
    issue.updatedAt = at();
    model.issues.push_back(issue);
    const std::string bytes = IssuesJSONCoder::encode(model);
    EXPECT_NE(bytes.find(R"("reported" : "2025-01-15T14:30:00Z")"), std::string::npos);
    EXPECT_NE(bytes.find(R"("createdAt" : "1969-12-31T23:59:59Z")"), std::string::npos);
    const Issue back = IssuesJSONCoder::decode(bytes).issues.at(0);
    EXPECT_EQ(back.reported, at());
}

TEST(JsonCoderEncode, NonFiniteEstimateFailsWithEncodingFailed) {
    // NaN and both infinities have no JSON form. The bad value sits in the second issue, so the
    // text must carry the path issues[1].estimate, and errorDescription must begin with the
    // writing prefix.
    for (double estimate : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
        model.issues.resize(2);
        model.issues[1].estimate = estimate;
        try {
            IssuesJSONCoder::encode(model);
            ADD_FAILURE() << "encoded " << estimate;
        } catch (const IssuesError& error) {
            EXPECT_EQ(error.kind(), IssuesError::Case::encodingFailed);
            EXPECT_NE(error.text().find("issues[1].estimate"), std::string::npos) << error.text();
            EXPECT_EQ(error.errorDescription().rfind("The issues document could not be written: ", 0), 0u);
        }
    }
}

// Encoding into a buffer gives the same bytes as the returning form, whatever the buffer held
// before; after a failed encode the buffer is left empty, not half written.
TEST(JsonCoderEncode, IntoABufferReplacesItsContents) {
    const IssuesDocumentModel model = fullDocument();
    std::string bytes = "left over from before";
    IssuesJSONCoder::encode(model, bytes);
    EXPECT_EQ(bytes, IssuesJSONCoder::encode(model));
    IssuesDocumentModel empty = IssuesDocumentModel::makeEmpty();
    IssuesJSONCoder::encode(empty, bytes);
    EXPECT_EQ(bytes, IssuesJSONCoder::encode(empty));
    empty.project.name = "\xFF";
    EXPECT_THROW(IssuesJSONCoder::encode(empty, bytes), IssuesError);
    EXPECT_TRUE(bytes.empty());
}

// The writer never gives a file that the reader would refuse.
TEST(JsonCoderEncode, ValuesWithoutAJsonFormFailNamingTheField) {
    using namespace std::chrono;
    // The first and last supported seconds, 0000-01-01T00:00:00Z and 9999-12-31T23:59:59Z, as
    // 86399 s is one second short of a day.
    const Instant firstSecond{sys_days(0y / 1 / 1)};
    const Instant lastSecond{sys_days(9999y / 12 / 31) + 86399s};
    struct Case {
        std::function<void(IssuesDocumentModel&)> change;
        std::string text;
    };
    // The offset is in bytes within the field's text and names the first byte of the sequence that
    // fails: after caf, a two-byte letter and " and more ", the cut sequence starts at 3 + 2 + 10
    // = 15, so 0xE2 is named and not the byte after it. Paths name list indexes and nested
    // records, such as issues[0].labels[1].
    const std::vector<Case> cases{
        {[](IssuesDocumentModel& m) {
             m.project.name = "a\xFF"
                              "b";
         },
         "project.name: the text is not valid UTF-8 (byte 0xFF at offset 1) and has no JSON form"},
        {[](IssuesDocumentModel& m) {
             m.issues[0].labels = {"ok", "\xC3"};
         },
         "issues[0].labels[1]: the text is not valid UTF-8 (byte 0xC3 at offset 0) and has no JSON form"},
        {[](IssuesDocumentModel& m) { m.issues[1].title = "caf\xC3\xA9 and more \xE2\x82 after"; },
         "issues[1].title: the text is not valid UTF-8 (byte 0xE2 at offset 15) and has no JSON form"},
        {[](IssuesDocumentModel& m) {
             m.issues[1].comments = {Comment{Uuid(), "", at(), "\xED\xA0\x80"}};
         },
         "issues[1].comments[0].body: the text is not valid UTF-8 (byte 0xED at offset 0) and has no JSON form"},
        {[](IssuesDocumentModel& m) {
             m.issues[0].remoteLinks = {RemoteLink{RemoteProvider::other("\xC0\xAF"), "", {}, {}, {}}};
         },
         "issues[0].remoteLinks[0].provider: the text is not valid UTF-8 (byte 0xC0 at offset 0) and has no JSON "
         "form"},
        {[](IssuesDocumentModel& m) {
             m.integrations.github = GitHubIntegration{"\x80", "", {}, {}, {}};
         },
         "integrations.github.owner: the text is not valid UTF-8 (byte 0x80 at offset 0) and has no JSON form"},
        {[&](IssuesDocumentModel& m) { m.issues[1].reported = firstSecond - 1us; },
         "issues[1].reported: the date-time -0001-12-31T23:59:59Z is outside the supported dates "
         "(0000-01-01T00:00:00Z to 9999-12-31T23:59:59Z)"},
        {[&](IssuesDocumentModel& m) {
             // As the microsecond before the first second is floored to -0001-12-31T23:59:59Z in
             // its message, one second past the last second is named as year 10000.
             m.milestones = {Milestone{"m", lastSecond + 1s, false}};
         },
         "milestones[0].dueOn: the date-time 10000-01-01T00:00:00Z is outside the supported dates "
         "(0000-01-01T00:00:00Z to 9999-12-31T23:59:59Z)"},
    };
    for (const Case& c : cases) {
        IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
        model.issues.resize(2);
        // Both issues first get a valid time in each date field, so each case holds a single
        // failing value and its path is the only one the error can name.
        for (Issue& issue : model.issues) issue.reported = issue.createdAt = issue.updatedAt = at();
        c.change(model);
        try {
            IssuesJSONCoder::encode(model);
            ADD_FAILURE() << "encoded: " << c.text;
        } catch (const IssuesError& error) {
            // The whole error is compared, so kind and full text must both match.
            EXPECT_EQ(error, IssuesError::encodingFailed(c.text)) << "gave: " << error.text();
        }
    }
    // The ends of the range, to the last microsecond, are written.
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    // The last second plus 999999 µs is still written and comes back as the last second, since the
    // fraction is dropped.
    model.milestones = {Milestone{"first", firstSecond, false}, Milestone{"last", lastSecond + 999999us, false}};
    const IssuesDocumentModel back = IssuesJSONCoder::decode(IssuesJSONCoder::encode(model));
    EXPECT_EQ(back.milestones.at(0).dueOn, firstSecond);
    EXPECT_EQ(back.milestones.at(1).dueOn, lastSecond);
}

TEST(JsonCoderEncode, OptionalsAreLeftOutAndRemoteLinkOfEmptyObjectHasTwoKeys) {
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    // An issue has 25 keys and 21 remain, as the four unset optionals are left out. The {} link
    // keeps only provider and identifier, and its missing provider reads as github.
    model.issues.push_back(decodeIssue(R"({"remoteLinks":[{}]})"));
    const std::string bytes = IssuesJSONCoder::encode(model);
    simdjson::dom::parser parser;
    const auto issue = parser.parse(bytes)["issues"].at(0).get_object().value();
    EXPECT_EQ(issue.size(), 21u);
    for (const char* absent : {"resolutionKind", "milestone", "estimate", "closedAt"})
        EXPECT_EQ(issue[absent].error(), simdjson::NO_SUCH_FIELD) << absent;
    const auto link = issue["remoteLinks"].at(0).get_object().value();
    EXPECT_EQ(link.size(), 2u);
    EXPECT_EQ(std::string_view(link["provider"].get_string().value()), "github");
    EXPECT_EQ(std::string_view(link["identifier"].get_string().value()), "");
}

// ---- round trips ----

TEST(JsonCoderRoundTrip, DecodeOfEncodeGivesTheModel) {
    const IssuesDocumentModel model = fullDocument();
    // Model equality after a round trip, for a full model and an empty one.
    EXPECT_EQ(IssuesJSONCoder::decode(IssuesJSONCoder::encode(model)), model);
    const IssuesDocumentModel empty = IssuesDocumentModel::makeEmpty();
    EXPECT_EQ(IssuesJSONCoder::decode(IssuesJSONCoder::encode(empty)), empty);
}

TEST(JsonCoderRoundTrip, EncodeOfDecodeGivesCanonicalBytes) {
    const std::string canonical = IssuesJSONCoder::encode(fullDocument());
    // Canonical bytes survive decode then encode; the uppercase project id shows that the writer's
    // letter case is what comes out.
    EXPECT_EQ(IssuesJSONCoder::encode(IssuesJSONCoder::decode(canonical)), canonical);
    const std::string empty = emptyDocumentText("0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9");
    EXPECT_EQ(IssuesJSONCoder::encode(IssuesJSONCoder::decode(empty)), empty);
}

TEST(JsonCoderRoundTrip, RandomDocumentsRoundTripBothWays) {
    // 300 seeded documents; ASSERT stops at the first mismatch and prints its bytes, and the seed
    // and index are enough to build that document again.
    RandomDocuments documents(20250115);
    for (int i = 0; i < 300; ++i) {
        const IssuesDocumentModel model = documents.next();
        const std::string bytes = IssuesJSONCoder::encode(model);
        const IssuesDocumentModel back = IssuesJSONCoder::decode(bytes);
        ASSERT_EQ(back, model) << "document " << i << ":\n" << bytes;
        ASSERT_EQ(IssuesJSONCoder::encode(back), bytes) << "document " << i;
    }
}

TEST(JsonCoderRoundTrip, CompactInputIsRewrittenCanonically) {
    // Compact spacing, a lowercase id, an escaped slash and an unknown key with nested values go
    // in; the output has the uppercase id, a plain slash and no trace of the unknown key.
    const std::string compact =
        R"({"schemaVersion":1,"project":{"id":"0a1b2c3d-4e5f-4061-8273-8495a6b7c8d9","name":"","summary":""},)"
        R"("unknown":[1,2,{"x":null}],"export":{"preambleMarkdown":"x\/y"}})";
    const std::string bytes = IssuesJSONCoder::encode(IssuesJSONCoder::decode(compact));
    EXPECT_NE(bytes.find(R"("id" : "0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9")"), std::string::npos);
    EXPECT_NE(bytes.find(R"("preambleMarkdown" : "x/y")"), std::string::npos);
    EXPECT_EQ(bytes.find("unknown"), std::string::npos);
}

// ---- lenient reading ----

TEST(JsonCoderDecode, SchemaVersionOnlyIsAnEmptyDocumentWithNewProjectId) {
    // Two reads of the same bytes give different project ids, so a missing id is generated on each
    // read; apart from the id the result equals an empty model.
    const std::string bytes = R"({"schemaVersion" : 1})";
    IssuesDocumentModel a = IssuesJSONCoder::decode(bytes);
    const IssuesDocumentModel b = IssuesJSONCoder::decode(bytes);
    EXPECT_NE(a.project.id, b.project.id);
    IssuesDocumentModel empty = IssuesDocumentModel::makeEmpty();
    empty.project.id = a.project.id;
    EXPECT_EQ(a, empty);
}

TEST(JsonCoderDecode, SchemaVersionRuleComesBeforeEverythingElse) {
    struct Case {
        std::string bytes;
        IssuesError expected;
    };
    // A missing or null version gives missingSchemaVersion and a version above 1 gives
    // unsupportedSchemaVersion, both before any other key is looked at and whatever their order in
    // the text; 2.0 counts as version 2.
    const std::vector<Case> cases{
        {"{}", IssuesError::missingSchemaVersion()},
        {R"({"schemaVersion":null,"issues":[]})", IssuesError::missingSchemaVersion()},
        {R"({"issues":5})", IssuesError::missingSchemaVersion()},
        {R"({"schemaVersion":2,"issues":"wrong","project":7})", IssuesError::unsupportedSchemaVersion(2, 1)},
        {R"({"issues":"wrong","schemaVersion":7})", IssuesError::unsupportedSchemaVersion(7, 1)},
        {R"({"schemaVersion":2.0})", IssuesError::unsupportedSchemaVersion(2, 1)},
        {R"({"schemaVersion":9223372036854775807})", IssuesError::unsupportedSchemaVersion(9223372036854775807, 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeError(c.bytes), c.expected) << c.bytes;
    EXPECT_EQ(decodeError(R"({"schemaVersion":7})").errorDescription(),
              "This document uses issues format version 7, but this version of the app only reads up to version 1. "
              "Update the app to open it.");
}

TEST(JsonCoderDecode, LowSchemaVersionsAreKept) {
    for (std::int64_t version : {0, -3, 1}) {
        // Versions at or below 1 load and are written back unchanged, as the last key before the
        // closing brace.
        const std::string bytes = R"({"schemaVersion":)" + std::to_string(version) + "}";
        const IssuesDocumentModel model = IssuesJSONCoder::decode(bytes);
        EXPECT_EQ(model.schemaVersion, version);
        EXPECT_NE(IssuesJSONCoder::encode(model).find("\"schemaVersion\" : " + std::to_string(version) + "\n"),
                  std::string::npos);
    }
}

TEST(JsonCoderDecode, EmptyIssueObjectAndAllNullIssueReadAsDefaults) {
    const Instant before = now();
    // An empty issue and one with all 25 keys null must read the same way.
    for (const char* text : {"{}", R"({"uuid":null,"number":null,"title":null,"type":null,"priority":null,"status":null,
                    "resolutionKind":null,"labels":null,"assignees":null,"milestone":null,"area":null,
                    "estimate":null,"reportedBy":null,"reported":null,"createdAt":null,"updatedAt":null,
                    "closedAt":null,"description":null,"stepsToReproduce":null,"environment":null,"notes":null,
                    "resolution":null,"comments":null,"relations":null,"remoteLinks":null})"}) {
        const Issue issue = decodeIssue(text);
        EXPECT_EQ(issue.number, 0);
        EXPECT_EQ(issue.type, IssueType::task);
        EXPECT_EQ(issue.priority, IssuePriority::medium);
        EXPECT_EQ(issue.status, IssueStatus::open);
        EXPECT_FALSE(issue.resolutionKind || issue.milestone || issue.estimate || issue.closedAt);
        EXPECT_TRUE(issue.title.empty() && issue.labels.empty() && issue.comments.empty() && issue.remoteLinks.empty());
        // All three dates come from a single clock reading taken during decode, between before and
        // now().
        EXPECT_EQ(issue.reported, issue.createdAt);
        EXPECT_EQ(issue.createdAt, issue.updatedAt);
        EXPECT_GE(issue.reported, before);
        EXPECT_LE(issue.reported, now());
        // The high four bits of byte 6 are the UUID version, so each generated id is a random
        // version-4 UUID.
        EXPECT_EQ(issue.uuid.bytes()[6] >> 4, 4); // version 4
    }
}

TEST(JsonCoderDecode, ReportedKeptAndOtherDatesTakeOneClockReading) {
    // A given reported date is kept, while the missing createdAt and updatedAt share one current
    // time, later than the fixed date.
    const Issue issue = decodeIssue(R"({"reported":"2025-01-15T14:30:00Z"})");
    EXPECT_EQ(issue.reported, at());
    EXPECT_EQ(issue.createdAt, issue.updatedAt);
    EXPECT_GT(issue.createdAt, at());
}

TEST(JsonCoderDecode, MissingIdentitiesAreFreshEachRead) {
    // Each read and each missing id gets a fresh value, even two comments in one issue; the ids
    // are then written out, so a save keeps them.
    const std::string bytes = withIssue(R"({"comments":[{},{}]})");
    const IssuesDocumentModel a = IssuesJSONCoder::decode(bytes);
    const IssuesDocumentModel b = IssuesJSONCoder::decode(bytes);
    EXPECT_NE(a.issues[0].uuid, b.issues[0].uuid);
    EXPECT_NE(a.issues[0].comments[0].id, a.issues[0].comments[1].id);
    EXPECT_NE(a.issues[0].comments[0], b.issues[0].comments[0]);
    EXPECT_NE(a, b);
    const std::string written = IssuesJSONCoder::encode(a);
    EXPECT_NE(written.find(a.issues[0].comments[1].id.uuidString()), std::string::npos);
    EXPECT_NE(written.find(a.project.id.uuidString()), std::string::npos);
}

TEST(JsonCoderDecode, EnumsReadLeniently) {
    struct Case {
        const char* issue;
        IssueType type;
        IssuePriority priority;
        IssueStatus status;
        std::optional<ResolutionKind> resolutionKind;
    };
    // Raw values must match exactly: an unknown or differently cased type, priority or status
    // gives the default, while an unknown resolutionKind, the empty text included, gives no value
    // at all.
    const Case cases[] = {
        {R"({"type":"epic","priority":"urgent","status":"closed"})", IssueType::task, IssuePriority::medium,
         IssueStatus::open, std::nullopt},
        {R"({"type":"Bug","status":"inProgress","resolutionKind":"fixed"})", IssueType::task, IssuePriority::medium,
         IssueStatus::inProgress, ResolutionKind::fixed},
        {R"({"type":"question","priority":"low","resolutionKind":"Fixed"})", IssueType::question, IssuePriority::low,
         IssueStatus::open, std::nullopt},
        {R"({"resolutionKind":"wont_fix"})", IssueType::task, IssuePriority::medium, IssueStatus::open, std::nullopt},
        {R"({"resolutionKind":""})", IssueType::task, IssuePriority::medium, IssueStatus::open, std::nullopt},
    };
    for (const Case& c : cases) {
        const Issue issue = decodeIssue(c.issue);
        EXPECT_EQ(issue.type, c.type) << c.issue;
        EXPECT_EQ(issue.priority, c.priority) << c.issue;
        EXPECT_EQ(issue.status, c.status) << c.issue;
        EXPECT_EQ(issue.resolutionKind, c.resolutionKind) << c.issue;
    }
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    model.issues.push_back(decodeIssue(R"({"type":"epic","resolutionKind":"Fixed"})"));
    // A defaulted value is written as the default, and a dropped resolutionKind is left out of the
    // output.
    const std::string written = IssuesJSONCoder::encode(model);
    EXPECT_NE(written.find(R"("type" : "task")"), std::string::npos);
    EXPECT_EQ(written.find("resolutionKind"), std::string::npos);
}

TEST(JsonCoderDecode, RecordsOfEmptyObjectsTakeTheirDefaults) {
    // Empty record objects take defaults: empty texts, no optionals and false; an empty export
    // gives the default preamble and an empty Azure record the work item type Issue.
    const IssuesDocumentModel model =
        IssuesJSONCoder::decode(R"({"schemaVersion":1,"labels":[{}],"milestones":[{}],"people":[{}],"export":{},)"
                                R"("integrations":{"github":{},"azureDevOps":{}},"project":{"name":"P"}})");
    EXPECT_EQ(model.labels.at(0), (LabelDefinition{"", std::nullopt, ""}));
    EXPECT_EQ(model.milestones.at(0), (Milestone{"", std::nullopt, false}));
    EXPECT_EQ(model.people.at(0), (Person{"", "", ""}));
    EXPECT_EQ(model.integrations.github, (GitHubIntegration{"", "", {}, {}, std::nullopt}));
    EXPECT_EQ(model.integrations.azureDevOps,
              (AzureDevOpsIntegration{"", "", std::nullopt, std::nullopt, std::nullopt, "Issue"}));
    EXPECT_EQ(model.exportSettings.preambleMarkdown, ExportSettings::defaultPreambleMarkdown);
    EXPECT_EQ(model.project.name, "P");

    const auto preamble = [](const char* exportValue) {
        return IssuesJSONCoder::decode(std::string(R"({"schemaVersion":1,"export":)") + exportValue + "}")
            .exportSettings.preambleMarkdown;
    };
    // An explicit empty text is kept, while null, for the value or for the whole export object,
    // gives the default; the Azure work item type follows the same rule.
    EXPECT_EQ(preamble(R"({"preambleMarkdown":""})"), "");
    EXPECT_EQ(preamble("null"), ExportSettings::defaultPreambleMarkdown);
    EXPECT_EQ(preamble(R"({"preambleMarkdown":null})"), ExportSettings::defaultPreambleMarkdown);
    const auto workItemType = [](const char* value) {
        return IssuesJSONCoder::decode(
                   std::string(R"({"schemaVersion":1,"integrations":{"azureDevOps":{"defaultWorkItemType":)") + value +
                   "}}}")
            .integrations.azureDevOps->defaultWorkItemType;
    };
    EXPECT_EQ(workItemType(R"("")"), "");
    EXPECT_EQ(workItemType("null"), "Issue");
}

TEST(JsonCoderDecode, CommentsRelationsAndRemoteLinks) {
    const Instant before = now();
    // A comment without createdAt gets the current time. Relations without a kind, with null or
    // with an unknown kind read as relatedTo, and a known kind is kept. The github provider read
    // from text equals the known case, as providers compare by raw value.
    const Issue issue = decodeIssue(R"({"comments":[{"author":"a"}],
        "relations":[{"issueID":"99999999-9999-4999-8999-999999999999"},
                     {"kind":"supersedes","issueID":"99999999-9999-4999-8999-999999999999"},
                     {"kind":null,"issueID":"99999999-9999-4999-8999-999999999999"},
                     {"kind":"blocks","issueID":"99999999-9999-4999-8999-999999999999"}],
        "remoteLinks":[{"provider":"jira","url":"https://x.example/a/b"},{"provider":"github"}]})");
    EXPECT_GE(issue.comments.at(0).createdAt, before);
    EXPECT_EQ(issue.comments.at(0).author, "a");
    ASSERT_EQ(issue.relations.size(), 4u);
    EXPECT_EQ(issue.relations[0].kind, RelationKind::relatedTo);
    EXPECT_EQ(issue.relations[1].kind, RelationKind::relatedTo);
    EXPECT_EQ(issue.relations[2].kind, RelationKind::relatedTo);
    EXPECT_EQ(issue.relations[3].kind, RelationKind::blocks);
    EXPECT_EQ(issue.remoteLinks.at(0).provider.kind(), RemoteProvider::Case::other);
    EXPECT_EQ(issue.remoteLinks.at(0).provider.rawValue(), "jira");
    EXPECT_EQ(issue.remoteLinks.at(0).url->absoluteString(), "https://x.example/a/b");
    EXPECT_EQ(issue.remoteLinks.at(1), (RemoteLink{RemoteProvider::other("github"), "", {}, {}, {}}));
}

TEST(JsonCoderDecode, NumbersAndDateTimes) {
    // An integer field takes 7.0; a floating field takes an integer literal and even 2^64 - 1,
    // which rounds to the nearest double; 1e-400 underflows to 0.
    EXPECT_EQ(decodeIssue(R"({"number":7.0})").number, 7);
    EXPECT_EQ(decodeIssue(R"({"number":-9223372036854775808})").number, INT64_MIN);
    EXPECT_EQ(decodeIssue(R"({"number":9223372036854775807})").number, INT64_MAX);
    EXPECT_EQ(decodeIssue(R"({"estimate":2})").estimate, 2.0);
    EXPECT_EQ(decodeIssue(R"({"estimate":18446744073709551615})").estimate, 18446744073709551615.0);
    EXPECT_EQ(decodeIssue(R"({"estimate":1e-400})").estimate, 0.0);

    struct DateCase {
        const char* text;
        Instant expected;
    };
    // Dates accept lowercase t and z and any offset, converted to UTC: 16:30 at +02:00 and 09:00
    // at -05:30 are both 14:30Z. Fractions keep microseconds and drop further digits, so
    // .1234567891 gives 123456 µs. An offset can bring a time written past either end of the range
    // back inside it.
    const DateCase dates[] = {
        {"2025-01-15T14:30:00Z", at()},
        {"2025-01-15t14:30:00z", at()},
        {"2025-01-15T16:30:00+02:00", at()},
        {"2025-01-15T09:00:00-05:30", at()},
        {"2025-01-15T14:30:00.250Z", at() + std::chrono::milliseconds(250)},
        {"2025-01-15T14:30:00.1234567891Z", at() + std::chrono::microseconds(123456)},
        {"2024-02-29T00:00:00Z", Instant(std::chrono::sys_days(2024y / 2 / 29))},
        {"1700-01-01T00:00:00Z", Instant(std::chrono::sys_days(1700y / 1 / 1))},
        // Every four-digit year, well beyond the years that 64-bit nanoseconds would hold.
        {"0000-01-01T00:00:00Z", Instant(std::chrono::sys_days(0y / 1 / 1))},
        {"0001-01-01T00:00:00Z", Instant(std::chrono::sys_days(1y / 1 / 1))},
        {"0000-01-01T01:00:00+01:00", Instant(std::chrono::sys_days(0y / 1 / 1))},
        {"1677-09-21T00:12:43Z", Instant(std::chrono::sys_days(1677y / 9 / 21) + 12min + 43s)},
        {"2262-04-11T23:47:17Z", Instant(std::chrono::sys_days(2262y / 4 / 11) + 23h + 47min + 17s)},
        {"9999-12-31T23:59:59Z", Instant(std::chrono::sys_days(9999y / 12 / 31) + 86399s)},
        {"9999-12-31T23:59:59.999999Z", Instant(std::chrono::sys_days(9999y / 12 / 31) + 86399s + 999999us)},
        {"9999-12-31T22:59:59-01:00", Instant(std::chrono::sys_days(9999y / 12 / 31) + 86399s)},
    };
    // closedAt is optional, so each expected Instant is compared with an engaged value and a
    // missing one fails.
    for (const DateCase& d : dates)
        EXPECT_EQ(decodeIssue(std::string(R"({"closedAt":")") + d.text + "\"}").closedAt, d.expected) << d.text;
}

// A floating field takes any JSON number literal, as the nearest double; some of these the
// parser refuses as they are (integers beyond 64 bits, numbers beyond a double's range).
TEST(JsonCoderDecode, FloatingFieldTakesAnyNumberLiteral) {
    struct Case {
        std::string literal;
        double expected;
    };
    // Integers beyond 64 bits and numbers beyond a double's range read as the nearest double:
    // 1e-400 and the fraction with 400 zeros become 0, -1e-400 becomes -0.0, and a long digit
    // string is rounded.
    const std::vector<Case> cases{
        {"100000000000000000000", 1e20},
        {"-100000000000000000000", -1e20},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"18446744073709551616", 18446744073709551616.0},
        {"18446744073709551615", 18446744073709551615.0},
        {"1" + std::string(308, '0'), 1e308},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"0." + std::string(400, '0') + "1", 0.0},
        {"4.9406564584124654e-324", 5e-324},
        {"0.1", 0.1},
        {"2.5E+0", 2.5},
        {"-0", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeIssue(R"({"estimate":)" + c.literal + "}").estimate, c.expected) << c.literal;
        // Beside a literal that the parser refuses, on the slower reading.
        const Issue issue = decodeIssue(R"({"x":1e400,"number":7,"estimate":)" + c.literal + "}");
        EXPECT_EQ(issue.estimate, c.expected) << c.literal;
        EXPECT_EQ(issue.number, 7) << c.literal;
    }
    // The nearest double is written in a form that reads back to it.
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    // The nearest double of a 30-digit literal is written in a form that reads back to that same
    // double.
    model.issues.push_back(decodeIssue(R"({"estimate":123456789012345678901234567890})"));
    EXPECT_EQ(IssuesJSONCoder::decode(IssuesJSONCoder::encode(model)).issues.at(0).estimate, 1.2345678901234568e29);
}

TEST(JsonCoderDecode, NumbersOfAnySizeUnderIgnoredKeysAreSkipped) {
    // Huge or out-of-range numbers under unknown keys, in nested arrays and objects, and a
    // 5000-digit literal are skipped without error, and nothing of the unknown keys is written
    // back.
    const std::vector<std::string> documents{
        R"({"schemaVersion":1,"x":100000000000000000000})",
        R"({"x":1e400,"schemaVersion":1})",
        R"({"schemaVersion":1,"x":-1e400,"y":123456789012345678901234567890})",
        R"({"schemaVersion":1,"x":[1e400,{"y":-123456789012345678901234567890}],"z":"1e400"})",
        R"({"schemaVersion":1,"project":{"x":1e999999999999,"name":"p"},"issues":[{"x":1E+400,"title":"t"}]})",
        R"({"schemaVersion":1,"labels":[{"name":"l","x":)" + std::string(5000, '9') + "}]}",
    };
    for (const std::string& document : documents) {
        IssuesDocumentModel model;
        ASSERT_NO_THROW(model = IssuesJSONCoder::decode(document)) << document;
        EXPECT_EQ(model.schemaVersion, 1);
        const std::string written = IssuesJSONCoder::encode(model);
        EXPECT_EQ(written.find("\"x\""), std::string::npos) << document;
    }
    // Texts that look like numbers are not numbers.
    EXPECT_EQ(decodeIssue(R"({"title":"1e400 \" 100000000000000000000","area":"-1.5"})").title,
              "1e400 \" 100000000000000000000");
}

// `number` and `schemaVersion` hold exactly an integer within 64 bits, whatever form it is written in.
TEST(JsonCoderDecode, IntegerFieldsAreStrict) {
    struct Case {
        std::string literal;
        std::optional<std::int64_t> value; // none: fails with `failure`
        std::string failure;
    };
    const std::string outside = " is outside the range of a 64-bit signed integer";
    // The value is judged from the literal's exact decimal value, not through a double:
    // 9.223372036854775807e18 is exactly INT64_MAX although as a double it would round to 2^63,
    // and 7.0000000000000001 is refused although it rounds to 7. A value with a fraction is
    // reported as not an integer even when it also lies beyond the range, as 9223372036854775807.5
    // shows.
    const std::vector<Case> cases{
        {"7", 7, ""},
        {"7.0", 7, ""},
        {"7e0", 7, ""},
        {"70E-1", 7, ""},
        {"0.07e2", 7, ""},
        {"-0", 0, ""},
        {"-0.0", 0, ""},
        {"0.000e-999", 0, ""},
        {"-9223372036854775808", INT64_MIN, ""},
        {"-9223372036854775808.0", INT64_MIN, ""},
        {"9223372036854775807", INT64_MAX, ""},
        {"9.223372036854775807e18", INT64_MAX, ""},
        {"-9223372036854775809.0", std::nullopt, "-9223372036854775809.0" + outside},
        {"-9223372036854775809", std::nullopt, "-9223372036854775809" + outside},
        {"9223372036854775808", std::nullopt, "9223372036854775808" + outside},
        {"9223372036854775807.5", std::nullopt, "expected an integer, found 9223372036854775807.5"},
        {"100000000000000000000", std::nullopt, "100000000000000000000" + outside},
        {"1e400", std::nullopt, "1e400" + outside},
        {"1e-400", std::nullopt, "expected an integer, found 1e-400"},
        {"7.0000000000000001", std::nullopt, "expected an integer, found 7.0000000000000001"},
        {"1.5", std::nullopt, "expected an integer, found 1.5"},
    };
    for (const Case& c : cases) {
        const std::string issue = R"({"number":)" + c.literal + "}";
        if (c.value) {
            EXPECT_EQ(decodeIssue(issue).number, *c.value) << c.literal;
        } else {
            // Each failure carries the issue path and the literal exactly as written.
            EXPECT_EQ(decodeError(withIssue(issue)), IssuesError::decodingFailed("issues[0].number: " + c.failure))
                << c.literal;
        }
    }
    EXPECT_EQ(decodeError(R"({"schemaVersion":1e-400})"),
              IssuesError::decodingFailed("schemaVersion: expected an integer, found 1e-400"));
    EXPECT_EQ(decodeError(R"({"schemaVersion":-9223372036854775809.0})"),
              IssuesError::decodingFailed("schemaVersion: -9223372036854775809.0" + outside));
    EXPECT_EQ(IssuesJSONCoder::decode(R"({"schemaVersion":1.0})").schemaVersion, 1);
    EXPECT_EQ(IssuesJSONCoder::decode(R"({"schemaVersion":-3e0})").schemaVersion, -3);
    // With version 2e0 the version rule fires before the issue's 1.5, as it does before every
    // other key.
    EXPECT_EQ(decodeError(R"({"schemaVersion":2e0,"issues":[{"number":1.5}]})"),
              IssuesError::unsupportedSchemaVersion(2, 1));
}

// Keys are texts and compare under canonical equivalence: U+212A KELVIN SIGN is canonically
// the letter K.
TEST(JsonCoderDecode, KeysMatchUnderCanonicalEquivalence) {
    const std::string kelvin = "\xE2\x84\xAA";
    struct Case {
        std::string issue;
        std::optional<ResolutionKind> expected;
    };
    const std::vector<Case> cases{
        {R"({"resolution)" + kelvin + R"(ind":"fixed"})", ResolutionKind::fixed},
        {R"({"resolution\u212Aind":"fixed"})", ResolutionKind::fixed},
        {R"({"resolution\u004Bind":"fixed"})", ResolutionKind::fixed},
        // The first of two equivalent spellings counts, as for a key written twice.
        {R"({"resolutionKind":"wontFix","resolution)" + kelvin + R"(ind":"fixed"})", ResolutionKind::wontFix},
        {R"({"resolution)" + kelvin + R"(ind":"fixed","resolutionKind":"wontFix"})", ResolutionKind::fixed},
        // Not equivalent: a different letter, or one with a mark on it.
        {R"({"resolutionkind":"fixed"})", std::nullopt},
        {R"({"resolutionK\u0301ind":"fixed"})", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeIssue(c.issue).resolutionKind, c.expected) << c.issue;
    // The value is kept, so the next save writes it under the key's own spelling.
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    model.issues.push_back(decodeIssue(cases[0].issue));
    EXPECT_NE(IssuesJSONCoder::encode(model).find(R"("resolutionKind" : "fixed")"), std::string::npos);
    EXPECT_EQ(decodeIssue(R"({"ti\u0074le":"t"})").title, "t");
}

// ---- failures of reading ----

TEST(JsonCoderDecode, WrongValuesFailWithPlaceAndReason) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Each message is the path, then the reason; "found" names the JSON type, or the literal for
    // numbers. A date that fails the calendar, such as February 30, or has a three-digit year is a
    // format failure; a valid form outside 0000 to 9999 in UTC, also when pushed there by its
    // offset or by second 60 on the last day, is a range failure. A missing required key and a
    // null one have different texts.
    const std::vector<Case> cases{
        {"[]", "expected an object at the top level, found an array"},
        {R"({"schemaVersion":"1"})", "schemaVersion: expected an integer, found a string"},
        {R"({"schemaVersion":1.5})", "schemaVersion: expected an integer, found 1.5"},
        {R"({"schemaVersion":18446744073709551615})",
         "schemaVersion: 18446744073709551615 is outside the range of a 64-bit signed integer"},
        {withIssue(R"({"number":"12"})"), "issues[0].number: expected an integer, found a string"},
        {withIssue(R"({"number":1e19})"), "issues[0].number: 1e19 is outside the range of a 64-bit signed integer"},
        {withIssue(R"({"title":5})"), "issues[0].title: expected a string, found a number"},
        {withIssue(R"({"labels":"ui"})"), "issues[0].labels: expected an array, found a string"},
        {withIssue(R"({"labels":["ui",3]})"), "issues[0].labels[1]: expected a string, found a number"},
        {withIssue(R"({"labels":["ui",null]})"), "issues[0].labels[1]: expected a string, found null"},
        {withIssue(R"({"estimate":"2"})"), "issues[0].estimate: expected a number, found a string"},
        {withIssue(R"({"resolutionKind":1})"), "issues[0].resolutionKind: expected a string, found a number"},
        {withIssue(R"({"type":true})"), "issues[0].type: expected a string, found a boolean"},
        {withIssue(R"({"uuid":"xyz"})"), R"(issues[0].uuid: "xyz" is not a valid UUID)"},
        {withIssue(R"({"reported":"2025-01-15"})"),
         R"(issues[0].reported: "2025-01-15" is not a date-time such as "2025-01-15T14:30:00Z")"},
        {withIssue(R"({"reported":"2025-02-30T00:00:00Z"})"),
         R"(issues[0].reported: "2025-02-30T00:00:00Z" is not a date-time such as "2025-01-15T14:30:00Z")"},
        {withIssue(R"({"reported":"10000-01-01T00:00:00Z"})"),
         R"(issues[0].reported: "10000-01-01T00:00:00Z" is outside the supported dates (0000-01-01T00:00:00Z to 9999-12-31T23:59:59Z))"},
        {withIssue(R"({"closedAt":"-0001-12-31T00:00:00Z"})"),
         R"(issues[0].closedAt: "-0001-12-31T00:00:00Z" is outside the supported dates (0000-01-01T00:00:00Z to 9999-12-31T23:59:59Z))"},
        {withIssue(R"({"createdAt":"0000-01-01T00:00:00+00:01"})"),
         R"(issues[0].createdAt: "0000-01-01T00:00:00+00:01" is outside the supported dates (0000-01-01T00:00:00Z to 9999-12-31T23:59:59Z))"},
        {R"({"schemaVersion":1,"milestones":[{"dueOn":"9999-12-31T23:59:60Z"}]})",
         R"(milestones[0].dueOn: "9999-12-31T23:59:60Z" is outside the supported dates (0000-01-01T00:00:00Z to 9999-12-31T23:59:59Z))"},
        {withIssue(R"({"reported":"999-01-01T00:00:00Z"})"),
         R"(issues[0].reported: "999-01-01T00:00:00Z" is not a date-time such as "2025-01-15T14:30:00Z")"},
        {withIssue(R"({"comments":[{"author":7}]})"),
         "issues[0].comments[0].author: expected a string, found a number"},
        {withIssue(R"({"comments":[5]})"), "issues[0].comments[0]: expected an object, found a number"},
        {withIssue(R"({"relations":[{"kind":"blocks"}]})"),
         "issues[0].relations[0].issueID: the key is required but missing"},
        {withIssue(R"({"relations":[{"issueID":null}]})"),
         "issues[0].relations[0].issueID: a value is required, found null"},
        {withIssue(R"({"remoteLinks":[{"provider":5}]})"),
         "issues[0].remoteLinks[0].provider: expected a string, found a number"},
        {withIssue(R"({"remoteLinks":[{"url":"not a url"}]})"),
         R"(issues[0].remoteLinks[0].url: "not a url" is not a valid URL)"},
        {R"({"schemaVersion":1,"milestones":[{"isClosed":"no"}]})",
         "milestones[0].isClosed: expected true or false, found a string"},
        {R"({"schemaVersion":1,"integrations":{"github":{"defaultLabels":"bug"}}})",
         "integrations.github.defaultLabels: expected an array, found a string"},
        {R"({"schemaVersion":1,"issues":[{}, {}, {"labels":[[]]}]})",
         "issues[2].labels[0]: expected a string, found an array"},
        // In declaration order, the first failing key wins.
        {R"({"schemaVersion":1,"issues":7,"project":7})", "project: expected an object, found a number"},
    };
    // The whole error is compared, and the text actually given is printed beside the input on
    // failure.
    for (const Case& c : cases) {
        const IssuesError error = decodeError(c.bytes);
        EXPECT_EQ(error, IssuesError::decodingFailed(c.text)) << c.bytes << "\n  gave: " << error.text();
    }
}

TEST(JsonCoderDecode, TextThatIsNotJsonSaysWhereAndWhat) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Lines and columns count from 1, and columns count characters rather than bytes, so the cut
    // byte after the two-byte key letter is still at column 7. A text that ends early is reported
    // one column past its last character. A single leading byte-order mark is skipped, so a second
    // one is the unexpected character at column 1; merge markers and UTF-16 get added hints.
    const std::vector<Case> cases{
        {"", "line 1, column 1: the file holds no JSON value"},
        {" \n ", "line 2, column 2: the file holds no JSON value"},
        {"{", "line 1, column 2: unexpected end of the text"},
        {"{\"schemaVersion\":1,}", "line 1, column 20: unexpected character '}' where a key in quotes was expected"},
        {"{\"schemaVersion\":1}\nx", "line 2, column 1: unexpected character 'x' after the end of the JSON value"},
        {"{\n  \"schemaVersion\" : 1,\n<<<<<<< HEAD\n  \"issues\" : []\n=======\n>>>>>>> other\n}\n",
         "line 3, column 1: unexpected character '<' where a key in quotes was expected (the file may contain "
         "unresolved merge-conflict markers)"},
        {"{\"a\":\"\\ud800\"}", "line 1, column 7: the escape \\ud800 is a lone surrogate"},
        {"{\"a\":\"\\udc00\\ud800\"}", "line 1, column 7: the escape \\udc00 is a lone surrogate"},
        {"{\"a\":\"x\xFFy\"}", "line 1, column 8: invalid UTF-8 byte 0xFF"},
        {"{\"é\":\"\xC3\"}", "line 1, column 7: invalid UTF-8 byte 0xC3"},
        {"{\"a\":\"line\nbreak\"}", "line 1, column 11: a line break inside a text in quotes (write it as \\n)"},
        {"{\"a\":\"\\q\"}", "line 1, column 7: invalid escape sequence '\\q'"},
        {"{\"a\":01}", "line 1, column 6: invalid number (a leading zero)"},
        {"{\"a\":1.}", "line 1, column 6: invalid number"},
        {"{\"a\":1e400,\"b\":01}", "line 1, column 16: invalid number (a leading zero)"},
        {"{\"a\":[1e400 2]}", "line 1, column 13: unexpected character '2' where ',' or ']' was expected"},
        {"{\"a\":tru}", "line 1, column 6: unexpected character 't'"},
        {"\"unterminated", "line 1, column 1: a text in quotes is not closed"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{}", "line 1, column 1: unexpected character '\xEF\xBB\xBF'"},
        {std::string("\xFF\xFE{\0", 4), "the file is not UTF-8 text (it looks like UTF-16); save it as UTF-8"},
    };
    for (const Case& c : cases) {
        const IssuesError error = decodeError(c.bytes);
        EXPECT_EQ(error, IssuesError::decodingFailed(c.text)) << c.bytes << "\n  gave: " << error.text();
    }
}

TEST(JsonCoderDecode, ByteOrderMarkIsSkippedAndDuplicateKeysKeepTheFirst) {
    EXPECT_EQ(IssuesJSONCoder::decode("\xEF\xBB\xBF{\"schemaVersion\":0}").schemaVersion, 0);
    const IssuesDocumentModel model =
        IssuesJSONCoder::decode(R"({"schemaVersion":1,"schemaVersion":5,"project":{"name":"a","name":7}})");
    EXPECT_EQ(model.schemaVersion, 1);
    EXPECT_EQ(model.project.name, "a");
}

TEST(JsonCoderDecode, HostileInputFailsCleanly) {
    // A million open brackets fail at the first level beyond 1024, column 1025, without reading
    // further; 5000 balanced levels fail the same way.
    const std::string deep(1'000'000, '[');
    const IssuesError depth = decodeError(deep);
    EXPECT_EQ(depth.kind(), IssuesError::Case::decodingFailed);
    EXPECT_EQ(depth.text(), "line 1, column 1025: arrays and objects nest deeper than 1024 levels");

    std::string deepValid =
        std::string(R"({"schemaVersion":1,"x":)") + std::string(5000, '[') + std::string(5000, ']') + "}";
    EXPECT_EQ(decodeError(deepValid).kind(), IssuesError::Case::decodingFailed);

    // The explicit length keeps the NUL byte, which must be reported as a control character where
    // a comma or closing brace belongs.
    const std::string nul("{\"schemaVersion\":1\0}", 20);
    EXPECT_EQ(decodeError(nul),
              IssuesError::decodingFailed(
                  "line 1, column 19: unexpected control character 0x00 where ',' or '}' was expected"));
}

// Text that its first bytes rule out is refused from them with the text of the whole reading;
// other first bytes decide nothing.
TEST(JsonCoderDecode, FirstBytesThatRuleTheTextOutRefuseIt) {
    // Each refused text must give, from its full bytes and from only its first 16, the same error
    // that decode gives for the whole text; the second argument is always the full size.
    const std::string refused[] = {
        std::string(100, '\0'),
        "x" + std::string(5000, ' '),
        "\xEF\xBB\xBF \n\t  <html>",
        "\n<<<<<<< HEAD\n{\"schemaVersion\":1}",
        std::string("\xFF\xFE{\0", 4),
        "\xC3\xA9t\xC3\xA9",
        "\x80"
        "zbcdefgh",
        "}{",
    };
    for (const std::string& text : refused) {
        const IssuesError whole = decodeError(text);
        // The shorter prefix is 16 bytes, or the whole text when it is shorter, and must already
        // be enough for refusal.
        for (const std::size_t prefix : {text.size(), std::min<std::size_t>(text.size(), 16)}) {
            try {
                IssuesJSONCoder::refuseAtStart(std::string_view(text).substr(0, prefix), text.size());
                ADD_FAILURE() << "not refused: " << text.substr(0, 20);
            } catch (const IssuesError& error) {
                EXPECT_EQ(error, whole) << text.substr(0, 20);
            }
        }
    }
    // Beginnings that a valid document could have raise nothing, even with a stated size larger
    // than the bytes given.
    const std::string undecided[] = {"{\"schemaVersion\":1}", "[1]", "  ", "\"a\"", "true", "-1",
                                     "\xEF\xBB\xBF{",         "   x"};
    // "   x" is ruled out only when the bytes given reach far enough past the "x" to name it.
    for (const std::string& text : undecided)
        EXPECT_NO_THROW(IssuesJSONCoder::refuseAtStart(text, text.size() + 100)) << text;
    // A file beyond the parser's size is refused from its size alone.
    EXPECT_EQ(
        [] {
            try {
                // 5 << 30 is 5 GiB, 5368709120 bytes, and the size alone must give the refusal.
                IssuesJSONCoder::refuseAtStart("{", std::uint64_t{5} << 30);
            } catch (const IssuesError& error) {
                return error;
            }
            return IssuesError::missingSchemaVersion();
        }(),
        IssuesError::decodingFailed("the file is too large to be read (5368709120 bytes)"));
}

TEST(JsonCoderDecode, LargeValidDocumentReads) {
    // About 200 MB: few issues with long texts, so that the test stays quick.
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    // Each description is written as about 100,004 bytes, its line feed becoming two characters,
    // so 2000 issues pass 200 MB.
    const std::string text = std::string(100'000, 'x') + "é\n";
    model.issues.resize(2000);
    for (Issue& issue : model.issues) issue.description = text;
    const std::string bytes = IssuesJSONCoder::encode(model);
    ASSERT_GT(bytes.size(), 200'000'000u);
    const IssuesDocumentModel back = IssuesJSONCoder::decode(bytes);
    EXPECT_EQ(back, model);
    // The thread's parser stays usable afterwards.
    EXPECT_EQ(IssuesJSONCoder::decode(R"({"schemaVersion":1})").issues.size(), 0u);
}

// Large documents fail where small ones do, whatever the layout of their text.
TEST(JsonCoderDecode, LargeDocumentsFailAsSmallOnesDo) {
    // 800 descriptions of 100,000 bytes make 80,000,000 bytes, above the 70 MiB, 73,400,320 bytes,
    // asserted below.
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    model.labels.push_back({"bug", std::nullopt, ""});
    model.issues.resize(800);
    for (std::size_t i = 0; i < model.issues.size(); ++i) {
        model.issues[i].number = static_cast<std::int64_t>(i);
        model.issues[i].title = "Issue " + std::to_string(i);
        model.issues[i].description = std::string(100'000, 'a' + static_cast<char>(i % 26));
        model.issues[i].labels = {"bug"};
    }
    const std::string canonical = IssuesJSONCoder::encode(model);
    ASSERT_GT(canonical.size(), std::size_t{70} << 20);
    EXPECT_EQ(IssuesJSONCoder::decode(canonical), model);

    // Replaces the first 15 bytes of the issues opening, which turns " : [" into " :[", so the
    // text leaves the writer's exact layout while meaning the same.
    const auto otherLayout = [](std::string text) {
        const std::size_t at = text.find("\n  \"issues\" : [\n");
        if (at != std::string::npos) text.replace(at, 15, "\n  \"issues\" :[");
        return text;
    };
    // An outcome is either the canonical re-encoding or the error's what() text, so both layouts
    // can be compared whether they succeed or fail.
    const auto outcome = [](const std::string& text) {
        try {
            return IssuesJSONCoder::encode(IssuesJSONCoder::decode(text));
        } catch (const IssuesError& error) {
            return std::string("error: ") + error.what();
        }
    };
    // Changes the last occurrence, which lies far into the issue list.
    const auto replacedLast = [&canonical](std::string_view from, std::string_view to) {
        std::string text = canonical;
        const std::size_t at = text.rfind(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Each variant must give the same outcome in the writer's layout and in the altered one.
    const std::string variants[] = {
        // Failures far into the list: a syntax error, a wrong value.
        replacedLast("\"title\" : \"Issue", "\"title\" : \"\x01Issue"),
        replacedLast("\"title\" : \"Issue", "\"title\" : 7, \"x\" : \"Issue"),
        // A number that only its literal tells to be an integer, far into the list.
        replacedLast("\"number\" : 799", "\"number\" : 799.0"),
        // An earlier list under the same key wins; so does the version rule.
        "{\n  \"issues\" : [],\n" + canonical.substr(2),
        replacedLast("\"schemaVersion\" : 1", "\"schemaVersion\" : 99"),
        // The writer's layout one level down, under a list that holds only a marker text.
        "{\n  \"issues\" : [\"\\u0000issues read apart\\u0000\"],\n  \"schemaVersion\" : 1,\n  \"x\" : " + canonical +
            "}",
        // The marker text elsewhere, and a list that does not end.
        replacedLast("\"name\" : \"\"", "\"name\" : \"\\u0000issues read apart\\u0000\""),
        canonical.substr(0, canonical.size() - 40),
    };
    for (const std::string& text : variants) {
        const std::string expected = outcome(otherLayout(text));
        EXPECT_EQ(outcome(text), expected) << expected.substr(0, 200);
    }
}

// In a long list of issues the first failure in the list is the one reported.
TEST(JsonCoderDecode, ManyIssuesFailAtTheFirstFailureInTheList) {
    // Joins random documents until there are at least 30,000 issues, then checks a plain round
    // trip of the long list.
    RandomDocuments documents(20261216);
    IssuesDocumentModel model = documents.next();
    while (model.issues.size() < 30'000)
        for (Issue& issue : documents.next().issues) model.issues.push_back(std::move(issue));
    const std::string bytes = IssuesJSONCoder::encode(model);
    EXPECT_EQ(IssuesJSONCoder::decode(bytes), model);

    // Builds 30,000 small issues and swaps in the given texts at their indexes; the map lets a
    // test name only the indexes it changes.
    const auto document = [](const std::map<std::size_t, std::string>& special) {
        std::string text = R"({"schemaVersion":1,"issues":[)";
        for (std::size_t i = 0; i < 30'000; ++i) {
            if (i > 0) text += ',';
            const auto found = special.find(i);
            text += found != special.end() ? found->second : R"({"title":"t)" + std::to_string(i) + "\"}";
        }
        return text + "]}";
    };
    // The first failure in the list wins, wherever the others are.
    EXPECT_EQ(decodeError(document({{1, R"({"uuid":"x"})"}, {29'999, R"({"title":1})"}})),
              IssuesError::decodingFailed("issues[1].uuid: \"x\" is not a valid UUID"));
    // A failure past index 16,000 still wins over a later one.
    EXPECT_EQ(decodeError(document({{16'001, R"({"title":1})"}, {29'998, R"({"uuid":"x"})"}})),
              IssuesError::decodingFailed("issues[16001].title: expected a string, found a number"));
    // Literals that only their text can tell, far into the list.
    const IssuesDocumentModel literal = IssuesJSONCoder::decode(document({{28'000, R"({"number":7.0})"}}));
    ASSERT_EQ(literal.issues.size(), 30'000u);
    EXPECT_EQ(literal.issues[28'000].number, 7);
    EXPECT_EQ(literal.issues[28'001].title, "t28001");
    // The out-of-range estimate at index 15,000 is reported before the non-integer number at
    // 25,000.
    EXPECT_EQ(decodeError(document({{15'000, R"({"estimate":1e400})"}, {25'000, R"({"number":1.5})"}})),
              IssuesError::decodingFailed(
                  "issues[15000].estimate: 1e400 is outside the range of a 64-bit floating-point number"));
}

// Reading in place must see exactly the bytes given, whatever lies in the room after them.
TEST(JsonCoderDecode, PaddedInputReadsLikeAnyOther) {
    // Turns either a model summary or the error description into one text, so that two ways of
    // decoding can be compared on both success and failure.
    const auto outcome = [](auto decode, const std::string& bytes) {
        try {
            const IssuesDocumentModel model = decode(bytes);
            return "schemaVersion " + std::to_string(model.schemaVersion) + ", " + model.project.name;
        } catch (const IssuesError& error) {
            return error.errorDescription();
        }
    };
    // viewDecode is the reference; decodePadded must agree with it on the result and on the error
    // text.
    const auto viewDecode = [](const std::string& bytes) { return IssuesJSONCoder::decode(bytes); };
    const auto paddedDecode = [](const std::string& bytes) { return IssuesJSONCoder::decodePadded(bytes); };
    const std::string texts[] = {
        R"({"schemaVersion":1,"project":{"name":"p"}})",
        "\xEF\xBB\xBF{\"schemaVersion\":0}",
        "",
        "\xEF\xBB\xBF",
        R"({"schemaVersion":1)",
        R"({"schemaVersion":1,"project":{"name":"unterminated)",
        R"({"schemaVersion":12)",
        "{\"schemaVersion\":1}   \n",
        IssuesJSONCoder::encode(fullDocument()),
    };
    for (const std::string& text : texts)
        for (const char junk : {'"', '}', '1', '\0'}) {
            // The room after the text holds junk that would change the result if it were read as text.
            std::string padded = text;
            // Growing with junk and shrinking again leaves junk in the capacity beyond the size;
            // only the byte at size() is reset, as std::string always keeps a terminator there.
            padded.resize(text.size() + IssuesJSONCoder::readAhead, junk);
            padded.resize(text.size());
            // Confirms that at least readAhead bytes of room follow the text, so decodePadded can
            // read it in place.
            ASSERT_GE(padded.capacity() - padded.size(), IssuesJSONCoder::readAhead);
            EXPECT_EQ(outcome(paddedDecode, padded), outcome(viewDecode, text)) << text.substr(0, 80);
            // Without the room, the text is copied first.
            std::string tight = text;
            tight.shrink_to_fit();
            EXPECT_EQ(outcome(paddedDecode, tight), outcome(viewDecode, text)) << text.substr(0, 80);
        }
    // decodePadded of a full document gives back the model it was written from.
    EXPECT_EQ(IssuesJSONCoder::decodePadded(IssuesJSONCoder::encode(fullDocument())), fullDocument());
}

// ---- errors ----

TEST(IssuesErrorTest, DescriptionsAndEquality) {
    // A negative version is printed as given, each description has a fixed prefix, and what()
    // returns the description. Equality needs the same kind and parameters, and texts compare
    // under canonical equivalence, as the last line shows.
    EXPECT_EQ(IssuesError::unsupportedSchemaVersion(-2, 1).errorDescription(),
              "This document uses issues format version -2, but this version of the app only reads up to version 1. "
              "Update the app to open it.");
    EXPECT_EQ(IssuesError::decodingFailed("x").errorDescription(), "The issues document could not be read: x");
    EXPECT_EQ(IssuesError::encodingFailed("y").errorDescription(), "The issues document could not be written: y");
    EXPECT_EQ(IssuesError::missingSchemaVersion().errorDescription(),
              "The file does not declare a \"schemaVersion\" and is not a valid issues document.");
    EXPECT_EQ(IssuesError::missingOpenSection().errorDescription(),
              "The markdown file does not contain an \"## Open\" section and cannot be imported.");
    EXPECT_STREQ(IssuesError::missingOpenSection().what(),
                 IssuesError::missingOpenSection().errorDescription().c_str());

    EXPECT_NE(IssuesError::decodingFailed("x"), IssuesError::encodingFailed("x"));
    EXPECT_NE(IssuesError::missingSchemaVersion(), IssuesError::missingOpenSection());
    EXPECT_EQ(IssuesError::unsupportedSchemaVersion(2, 1), IssuesError::unsupportedSchemaVersion(2, 1));
    EXPECT_NE(IssuesError::unsupportedSchemaVersion(2, 1), IssuesError::unsupportedSchemaVersion(3, 1));
    EXPECT_NE(IssuesError::unsupportedSchemaVersion(2, 1), IssuesError::unsupportedSchemaVersion(2, 0));
    EXPECT_EQ(IssuesError::decodingFailed("caf\xC3\xA9"), IssuesError::decodingFailed("cafe\xCC\x81"));
}

} // namespace
