#include "DocumentReader.h"

#include "DateTimeText.h"
#include "NumberLiterals.h"
#include "RuzezeRev/IssuesError.h"
#include "RuzezeRev/ParallelRuns.h"
#include "RuzezeRev/TextRules.h"
#include "ThreadHeap.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>

namespace RuzezeRev {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;
using ReadFailure = DocumentReader::ReadFailure;

// ---- failures (kept out of line, off the hot path) ----

std::string foundText(element value) {
    switch (value.type()) {
    case element_type::ARRAY: return "an array";
    case element_type::OBJECT: return "an object";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return "a number";
    case element_type::STRING: return "a string";
    case element_type::BOOL: return "a boolean";
    case element_type::NULL_VALUE: return "null";
    }
    return "a value";
}

// The text quoted for a message: control characters escaped, long texts shortened.
std::string quoted(std::string_view text) {
    constexpr std::size_t limit = 60;
    std::string out = "\"";
    std::size_t i = 0;
    for (; i < text.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (i < text.size()) {
        // Do not cut a multi-byte character in two.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
        out += "…";
    }
    out += '"';
    return out;
}

// The number as the file wrote it when it was kept (`literals`), else in shortest digits.
std::string numberText(element value, const NumberLiterals* literals) {
    switch (value.type()) {
    case element_type::INT64: return std::to_string(value.get_int64().value_unsafe());
    case element_type::UINT64: {
        const std::uint64_t number = value.get_uint64().value_unsafe();
        if (literals)
            if (const std::optional<std::string_view> literal = literals->literal(number)) return std::string(*literal);
        return std::to_string(number);
    }
    default: {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.get_double().value_unsafe()).ptr;
        return std::string(buffer, end);
    }
    }
}

[[noreturn, gnu::noinline, gnu::cold]] void fail(std::string message) { throw ReadFailure{std::move(message), {}}; }

[[noreturn, gnu::noinline, gnu::cold]] void mismatch(const char* expected, element found) {
    fail(std::string("expected ") + expected + ", found " + foundText(found));
}

// ---- values ----

std::string_view stringValue(element value) {
    if (value.type() != element_type::STRING) [[unlikely]]
        mismatch("a string", value);
    return value.get_string().value_unsafe();
}

std::string textValue(element value) { return std::string(stringValue(value)); }

[[noreturn, gnu::noinline, gnu::cold]] void integerOutOfRange(element value, const NumberLiterals* literals) {
    fail(numberText(value, literals) + " is outside the range of a 64-bit signed integer");
}

// An integer field: exactly an integer within 64 bits. A literal with a fraction or an
// exponent counts when its exact value is one (7.0, 7e0), which the parsed double cannot
// tell (1e-400 and -9223372036854775809.0 round to whole doubles): without the literals,
// such a value asks for a reading with them.
std::int64_t integerValue(element value, const NumberLiterals* literals) {
    switch (value.type()) {
    case element_type::INT64: return value.get_int64().value_unsafe();
    case element_type::UINT64: {
        const std::optional<std::string_view> literal =
            literals ? literals->literal(value.get_uint64().value_unsafe()) : std::nullopt;
        if (!literal) integerOutOfRange(value, literals);
        const NumberLiterals::Integer integer = NumberLiterals::exactInteger(*literal);
        if (integer.form == NumberLiterals::IntegerForm::notInteger)
            fail("expected an integer, found " + std::string(*literal));
        if (integer.form == NumberLiterals::IntegerForm::outOfRange) integerOutOfRange(value, literals);
        return integer.value;
    }
    case element_type::DOUBLE:
        if (!literals) throw DocumentReader::NeedsLiterals{};
        fail("expected an integer, found " + numberText(value, literals));
    default: mismatch("an integer", value);
    }
}

// A floating field: the double nearest to the literal, whatever its form.
double doubleValue(element value, const NumberLiterals* literals) {
    switch (value.type()) {
    case element_type::INT64: return static_cast<double>(value.get_int64().value_unsafe());
    case element_type::UINT64: {
        const std::uint64_t number = value.get_uint64().value_unsafe();
        const std::optional<std::string_view> literal = literals ? literals->literal(number) : std::nullopt;
        if (!literal) return static_cast<double>(number);
        const std::optional<double> nearest = NumberLiterals::nearestDouble(*literal);
        if (!nearest) fail(std::string(*literal) + " is outside the range of a 64-bit floating-point number");
        return *nearest;
    }
    case element_type::DOUBLE: return value.get_double().value_unsafe();
    default: mismatch("a number", value);
    }
}

bool booleanValue(element value) {
    if (value.type() != element_type::BOOL) [[unlikely]]
        mismatch("true or false", value);
    return value.get_bool().value_unsafe();
}

Uuid uuidValue(element value) {
    const std::string_view text = stringValue(value);
    const std::optional<Uuid> uuid = Uuid::fromString(text);
    if (!uuid) [[unlikely]]
        fail(quoted(text) + " is not a valid UUID");
    return *uuid;
}

Instant instantValue(element value) {
    const std::string_view text = stringValue(value);
    const DateTimeText::ParseResult result = DateTimeText::parse(text);
    if (!result.instant) [[unlikely]] {
        if (result.failure == DateTimeText::ParseFailure::outOfRange)
            fail(quoted(text) + " is outside the supported dates (" + std::string(DateTimeText::rangeText) + ")");
        fail(quoted(text) + " is not a date-time such as \"2025-01-15T14:30:00Z\"");
    }
    return *result.instant;
}

Url urlValue(element value) {
    const std::string_view text = stringValue(value);
    std::optional<Url> url = Url::fromString(text);
    if (!url) [[unlikely]]
        fail(quoted(text) + " is not a valid URL");
    return std::move(*url);
}

simdjson::dom::object objectValue(element value) {
    if (value.type() != element_type::OBJECT) [[unlikely]]
        mismatch("an object", value);
    return value.get_object().value_unsafe();
}

// Converts to what `make` returns, so that emplace_back constructs it in its slot.
template <typename F>
struct InPlace {
    F make;
    operator decltype(make())() const { return make(); }
};
template <typename F>
InPlace(F) -> InPlace<F>;

template <typename T, typename F>
std::vector<T> listValue(element value, F&& readItem) {
    if (value.type() != element_type::ARRAY) [[unlikely]]
        mismatch("an array", value);
    const simdjson::dom::array array = value.get_array().value_unsafe();
    std::vector<T> items;
    items.reserve(array.size());
    std::size_t index = 0;
    try {
        for (element item : array) {
            // Built where it is stored: a record is large, and moving it costs a member at a time.
            items.emplace_back(InPlace{[&] { return readItem(item); }});
            ++index;
        }
    } catch (ReadFailure& failure) {
        failure.path.push_back("[" + std::to_string(index) + "]");
        throw;
    }
    return items;
}

std::vector<std::string> textsValue(element value) { return listValue<std::string>(value, textValue); }

// ---- records ----

// The keys of one record with a cheap signature each (length and three bytes), so that a
// look-up compares whole keys only when the signature matches.
//
// Writers put keys in byte order, so a record's keys usually come in the order of the last
// one: a look-up starts after the previous key's place in that order and mostly hits at once.
template <std::size_t N>
struct KeyTable {
    std::array<std::string_view, N> names;
    std::array<std::uint32_t, N> signatures{};
    // Field indices in byte order of their names.
    std::array<std::size_t, N> sorted{};

    static constexpr std::uint32_t signature(std::string_view key) {
        if (key.empty()) return 0;
        return static_cast<std::uint32_t>(key.size() & 0xFF) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(key[0])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(key[key.size() / 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(key.back())) << 24;
    }
    constexpr explicit KeyTable(const std::array<std::string_view, N>& keys) : names(keys) {
        for (std::size_t i = 0; i < N; ++i) {
            signatures[i] = signature(keys[i]);
            std::size_t j = i;
            for (; j > 0 && keys[i] < keys[sorted[j - 1]]; --j) sorted[j] = sorted[j - 1];
            sorted[j] = i;
        }
    }
    // The field's index, or N for a key that is no field name. Keys compare under canonical
    // equivalence; field names are ASCII, so only a key with other characters can be an
    // equivalent spelling ("resolution\u212Aind" with a Kelvin sign), and only such a key is
    // normalised.
    // `cursor` is a place in byte order, kept by the caller from one key to the next.
    std::size_t find(std::string_view key, std::size_t& cursor) const {
        const std::size_t i = findExact(key, cursor);
        if (i != N || isAscii(key)) return i;
        return findEquivalent(key, cursor);
    }

private:
    std::size_t findExact(std::string_view key, std::size_t& cursor) const {
        const std::uint32_t wanted = signature(key);
        std::size_t place = cursor;
        for (std::size_t tried = 0; tried < N; ++tried) {
            if (place == N) place = 0;
            const std::size_t i = sorted[place++];
            if (signatures[i] == wanted && names[i] == key) {
                cursor = place;
                return i;
            }
        }
        return N;
    }
    static bool isAscii(std::string_view key) {
        for (const char c : key)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }
    [[gnu::noinline, gnu::cold]] std::size_t findEquivalent(std::string_view key, std::size_t& cursor) const {
        return findExact(TextRules::nfc(key), cursor);
    }
};

// The members of one object by field, in the record's declaration order. Only a key's first
// occurrence counts (as in a look-up by key); a null value counts as missing.
template <std::size_t N>
class Fields {
public:
    Fields(const KeyTable<N>& keys, simdjson::dom::object object) : names_(keys.names) {
        std::size_t cursor = 0;
        for (auto member : object) {
            const std::size_t i = keys.find(member.key, cursor);
            if (i == N || (seen_ & bit(i))) continue;
            seen_ |= bit(i);
            values_[i] = member.value;
            if (!member.value.is_null()) present_ |= bit(i);
        }
    }

    bool has(std::size_t i) const { return present_ & bit(i); }
    element operator[](std::size_t i) const { return values_[i]; }

    // Reads field `i` with `read`, or gives `fallback()` when it is missing; a failure names the key.
    template <typename F, typename D>
    auto get(std::size_t i, F&& read, D&& fallback) const -> decltype(fallback()) {
        if (!has(i)) return fallback();
        try {
            return read(values_[i]);
        } catch (ReadFailure& failure) {
            failure.path.push_back("." + std::string(names_[i]));
            throw;
        }
    }
    template <typename F>
    auto getOptional(std::size_t i, F&& read) const -> std::optional<decltype(read(element()))> {
        using T = decltype(read(element()));
        return get(
            i, [&read](element v) { return std::optional<T>(read(v)); }, [] { return std::optional<T>(); });
    }

    [[noreturn, gnu::noinline, gnu::cold]] void missingRequired(std::size_t i) const {
        throw ReadFailure{(seen_ & bit(i)) ? "a value is required, found null" : "the key is required but missing",
                          {"." + std::string(names_[i])}};
    }

private:
    static constexpr std::uint32_t bit(std::size_t i) { return std::uint32_t{1} << i; }
    const std::array<std::string_view, N>& names_;
    std::array<element, N> values_{};
    std::uint32_t seen_ = 0;
    std::uint32_t present_ = 0;
};

std::string emptyText() { return {}; }
std::vector<std::string> emptyTexts() { return {}; }

// Exact bytes first; only other texts need the canonical comparison.
template <DisplayNamedEnum E>
std::optional<E> matchRawValue(std::string_view text) {
    for (E e : allCases<E>())
        if (rawValue(e) == text) return e;
    return fromRawValue<E>(text);
}

template <DefaultingEnum E>
auto defaultingEnum() {
    return [](element value) { return matchRawValue<E>(stringValue(value)).value_or(defaultValue<E>()); };
}

constexpr KeyTable<4> commentKeys{std::array<std::string_view, 4>{"id", "author", "createdAt", "body"}};
Comment readComment(element value) {
    const Fields fields(commentKeys, objectValue(value));
    return Comment{
        .id = fields.get(0, uuidValue, Uuid::random),
        .author = fields.get(1, textValue, emptyText),
        // The clock is read only for a comment that lacks its date, at the moment it is found so.
        .createdAt = fields.get(2, instantValue, now),
        .body = fields.get(3, textValue, emptyText),
    };
}

constexpr KeyTable<2> relationKeys{std::array<std::string_view, 2>{"kind", "issueID"}};
Relation readRelation(element value) {
    const Fields fields(relationKeys, objectValue(value));
    Relation relation;
    relation.kind = fields.get(0, defaultingEnum<RelationKind>(), [] { return RelationKind::relatedTo; });
    if (!fields.has(1)) fields.missingRequired(1);
    relation.issueID = fields.get(1, uuidValue, [] { return Uuid(); });
    return relation;
}

constexpr KeyTable<5> remoteLinkKeys{
    std::array<std::string_view, 5>{"provider", "identifier", "url", "lastSyncedAt", "remoteUpdatedAt"}};
RemoteLink readRemoteLink(element value) {
    const Fields fields(remoteLinkKeys, objectValue(value));
    return RemoteLink{
        .provider = fields.get(
            0, [](element v) { return RemoteProvider::fromRawValue(stringValue(v)); }, RemoteProvider::github),
        .identifier = fields.get(1, textValue, emptyText),
        .url = fields.getOptional(2, urlValue),
        .lastSyncedAt = fields.getOptional(3, instantValue),
        .remoteUpdatedAt = fields.getOptional(4, instantValue),
    };
}

enum IssueField : std::size_t {
    fUuid,
    fNumber,
    fTitle,
    fType,
    fPriority,
    fStatus,
    fResolutionKind,
    fLabels,
    fAssignees,
    fMilestone,
    fArea,
    fEstimate,
    fReportedBy,
    fReported,
    fCreatedAt,
    fUpdatedAt,
    fClosedAt,
    fDescription,
    fStepsToReproduce,
    fEnvironment,
    fNotes,
    fResolution,
    fComments,
    fRelations,
    fRemoteLinks,
    issueFieldCount
};
constexpr KeyTable<issueFieldCount> issueKeys{std::array<std::string_view, issueFieldCount>{
    "uuid",       "number",    "title",     "type",        "priority",         "status",      "resolutionKind",
    "labels",     "assignees", "milestone", "area",        "estimate",         "reportedBy",  "reported",
    "createdAt",  "updatedAt", "closedAt",  "description", "stepsToReproduce", "environment", "notes",
    "resolution", "comments",  "relations", "remoteLinks"}};

Issue readIssue(element value, const NumberLiterals* literals) {
    const auto integer = [literals](element v) { return integerValue(v, literals); };
    const auto floating = [literals](element v) { return doubleValue(v, literals); };
    const Fields fields(issueKeys, objectValue(value));
    // One clock reading per issue is the default of all three dates, taken only if one is missing.
    std::optional<Instant> clock;
    const auto atClock = [&clock] {
        if (!clock) clock = now();
        return *clock;
    };
    // Each member is built in place, in declaration order (the order of any failure).
    return Issue{
        .uuid = fields.get(fUuid, uuidValue, Uuid::random),
        .number = fields.get(fNumber, integer, [] { return std::int64_t{0}; }),
        .title = fields.get(fTitle, textValue, emptyText),
        .type = fields.get(fType, defaultingEnum<IssueType>(), [] { return IssueType::task; }),
        .priority = fields.get(fPriority, defaultingEnum<IssuePriority>(), [] { return IssuePriority::medium; }),
        .status = fields.get(fStatus, defaultingEnum<IssueStatus>(), [] { return IssueStatus::open; }),
        // Unrecognised text is no resolution kind at all, not an error.
        .resolutionKind = fields.get(
            fResolutionKind, [](element v) { return matchRawValue<ResolutionKind>(stringValue(v)); },
            [] { return std::optional<ResolutionKind>(); }),
        .labels = fields.get(fLabels, textsValue, emptyTexts),
        .assignees = fields.get(fAssignees, textsValue, emptyTexts),
        .milestone = fields.getOptional(fMilestone, textValue),
        .area = fields.get(fArea, textValue, emptyText),
        .estimate = fields.getOptional(fEstimate, floating),
        .reportedBy = fields.get(fReportedBy, textValue, emptyText),
        .reported = fields.get(fReported, instantValue, atClock),
        .createdAt = fields.get(fCreatedAt, instantValue, atClock),
        .updatedAt = fields.get(fUpdatedAt, instantValue, atClock),
        .closedAt = fields.getOptional(fClosedAt, instantValue),
        .description = fields.get(fDescription, textValue, emptyText),
        .stepsToReproduce = fields.get(fStepsToReproduce, textsValue, emptyTexts),
        .environment = fields.get(fEnvironment, textValue, emptyText),
        .notes = fields.get(fNotes, textValue, emptyText),
        .resolution = fields.get(fResolution, textValue, emptyText),
        .comments = fields.get(
            fComments, [](element v) { return listValue<Comment>(v, readComment); },
            [] { return std::vector<Comment>(); }),
        .relations = fields.get(
            fRelations, [](element v) { return listValue<Relation>(v, readRelation); },
            [] { return std::vector<Relation>(); }),
        .remoteLinks = fields.get(
            fRemoteLinks, [](element v) { return listValue<RemoteLink>(v, readRemoteLink); },
            [] { return std::vector<RemoteLink>(); }),
    };
}

// ---- the issues, in parallel when there are many ----

// Building the issues is most of a reading, and at large sizes most of that is the kernel
// handing out fresh memory for their texts, which runs in parallel as well as the rest. Each
// thread builds a run of consecutive issues; the runs are then moved into one list in order.
// Each new thread's heap is first made ready for its share (see prepareThreadHeap). Runs are
// long: every thread leaves its own heap behind with room that only it reuses, so a document
// that reads quickly in one go is read in one go.
constexpr std::size_t issuesPerThread = 8192;

// One run of issues and the first failure in it, with its index in the whole list.
struct IssueRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::vector<Issue> issues;
    std::exception_ptr failure;
    std::size_t failedAt = 0;

    void read(const std::vector<element>& items, const NumberLiterals* literals, std::size_t expectedBytes) {
        prepareThreadHeap(expectedBytes);
        issues.reserve(end - begin);
        std::size_t index = begin;
        try {
            for (; index < end; ++index)
                issues.emplace_back(InPlace{[&] { return readIssue(items[index], literals); }});
        } catch (...) {
            failure = std::current_exception();
            failedAt = index;
        }
    }
};

// `textSize`: the document's size, about what its model takes in memory.
std::vector<Issue> issuesValue(element value, const NumberLiterals* literals, std::size_t textSize) {
    if (value.type() != element_type::ARRAY) [[unlikely]]
        mismatch("an array", value);
    const simdjson::dom::array array = value.get_array().value_unsafe();
    const std::size_t count = array.size();
    const std::size_t threads = ParallelRuns::runsFor(count, issuesPerThread);
    if (threads < 2) return listValue<Issue>(value, [literals](element item) { return readIssue(item, literals); });

    const std::vector<element> items(array.begin(), array.end());
    std::vector<IssueRun> runs(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        runs[i].begin = ParallelRuns::begin(i, threads, count);
        runs[i].end = ParallelRuns::begin(i + 1, threads, count);
    }
    // The first run's list becomes the whole list.
    runs[0].issues.reserve(count);
    // The calling thread's heap is no new one; it needs no preparing.
    ParallelRuns::run(threads, [&runs, &items, literals, bytes = textSize / threads](std::size_t i) {
        runs[i].read(items, literals, i == 0 ? 0 : bytes);
    });

    // The first failure in document order is the reading's failure, as when read in one go.
    for (IssueRun& run : runs) {
        if (!run.failure) continue;
        try {
            std::rethrow_exception(run.failure);
        } catch (ReadFailure& failure) {
            failure.path.push_back("[" + std::to_string(run.failedAt) + "]");
            throw;
        }
    }
    std::vector<Issue> issues = std::move(runs[0].issues);
    for (std::size_t i = 1; i < threads; ++i) {
        std::move(runs[i].issues.begin(), runs[i].issues.end(), std::back_inserter(issues));
        runs[i].issues = {};
    }
    return issues;
}

constexpr KeyTable<3> labelKeys{std::array<std::string_view, 3>{"name", "colorHex", "description"}};
LabelDefinition readLabel(element value) {
    const Fields fields(labelKeys, objectValue(value));
    LabelDefinition label;
    label.name = fields.get(0, textValue, emptyText);
    label.colorHex = fields.getOptional(1, textValue);
    label.description = fields.get(2, textValue, emptyText);
    return label;
}

constexpr KeyTable<3> milestoneKeys{std::array<std::string_view, 3>{"name", "dueOn", "isClosed"}};
Milestone readMilestone(element value) {
    const Fields fields(milestoneKeys, objectValue(value));
    Milestone milestone;
    milestone.name = fields.get(0, textValue, emptyText);
    milestone.dueOn = fields.getOptional(1, instantValue);
    milestone.isClosed = fields.get(2, booleanValue, [] { return false; });
    return milestone;
}

constexpr KeyTable<3> personKeys{std::array<std::string_view, 3>{"handle", "displayName", "email"}};
Person readPerson(element value) {
    const Fields fields(personKeys, objectValue(value));
    Person person;
    person.handle = fields.get(0, textValue, emptyText);
    person.displayName = fields.get(1, textValue, emptyText);
    person.email = fields.get(2, textValue, emptyText);
    return person;
}

constexpr KeyTable<5> githubKeys{
    std::array<std::string_view, 5>{"owner", "repository", "defaultLabels", "defaultAssignees", "defaultMilestone"}};
GitHubIntegration readGitHub(element value) {
    const Fields fields(githubKeys, objectValue(value));
    GitHubIntegration github;
    github.owner = fields.get(0, textValue, emptyText);
    github.repository = fields.get(1, textValue, emptyText);
    github.defaultLabels = fields.get(2, textsValue, emptyTexts);
    github.defaultAssignees = fields.get(3, textsValue, emptyTexts);
    github.defaultMilestone = fields.getOptional(4, textValue);
    return github;
}

constexpr KeyTable<6> azureKeys{std::array<std::string_view, 6>{"organization", "project", "team", "areaPath",
                                                                "iterationPath", "defaultWorkItemType"}};
AzureDevOpsIntegration readAzure(element value) {
    const Fields fields(azureKeys, objectValue(value));
    AzureDevOpsIntegration azure;
    azure.organization = fields.get(0, textValue, emptyText);
    azure.project = fields.get(1, textValue, emptyText);
    azure.team = fields.getOptional(2, textValue);
    azure.areaPath = fields.getOptional(3, textValue);
    azure.iterationPath = fields.getOptional(4, textValue);
    azure.defaultWorkItemType = fields.get(5, textValue, [] { return std::string("Issue"); });
    return azure;
}

constexpr KeyTable<2> integrationKeys{std::array<std::string_view, 2>{"github", "azureDevOps"}};
IntegrationSettings readIntegrations(element value) {
    const Fields fields(integrationKeys, objectValue(value));
    IntegrationSettings settings;
    settings.github = fields.getOptional(0, readGitHub);
    settings.azureDevOps = fields.getOptional(1, readAzure);
    return settings;
}

constexpr KeyTable<3> projectKeys{std::array<std::string_view, 3>{"id", "name", "summary"}};
ProjectInfo newProject() { return ProjectInfo{Uuid::random(), {}, {}}; }
ProjectInfo readProject(element value) {
    const Fields fields(projectKeys, objectValue(value));
    ProjectInfo project;
    project.id = fields.get(0, uuidValue, Uuid::random);
    project.name = fields.get(1, textValue, emptyText);
    project.summary = fields.get(2, textValue, emptyText);
    return project;
}

constexpr KeyTable<1> exportKeys{std::array<std::string_view, 1>{"preambleMarkdown"}};
ExportSettings readExport(element value) {
    const Fields fields(exportKeys, objectValue(value));
    return ExportSettings{
        fields.get(0, textValue, [] { return std::string(ExportSettings::defaultPreambleMarkdown); })};
}

constexpr KeyTable<8> documentKeys{std::array<std::string_view, 8>{"schemaVersion", "project", "integrations", "labels",
                                                                   "milestones", "people", "export", "issues"}};

} // namespace

std::string DocumentReader::ReadFailure::describe() const {
    std::string where;
    for (auto segment = path.rbegin(); segment != path.rend(); ++segment) where += *segment;
    if (!where.empty() && where.front() == '.') where.erase(0, 1);
    return where.empty() ? message : where + ": " + message;
}

bool DocumentReader::issueListIsOnly(element root, std::string_view marker) {
    if (root.type() != element_type::OBJECT) return false;
    const Fields fields(documentKeys, root.get_object().value_unsafe());
    if (!fields.has(7) || fields[7].type() != element_type::ARRAY) return false;
    const simdjson::dom::array list = fields[7].get_array().value_unsafe();
    if (list.size() != 1) return false;
    const element only = list.at(0).value_unsafe();
    return only.type() == element_type::STRING && only.get_string().value_unsafe() == marker;
}

std::vector<Issue> DocumentReader::readIssues(simdjson::dom::array list, std::size_t expectedBytes) {
    prepareThreadHeap(expectedBytes);
    std::vector<Issue> issues;
    issues.reserve(list.size());
    for (element item : list) issues.emplace_back(InPlace{[&] { return readIssue(item, nullptr); }});
    return issues;
}

IssuesDocumentModel DocumentReader::read(element root, const NumberLiterals* literals, std::size_t textSize,
                                         std::vector<Issue>* readApart) {
    if (root.type() != element_type::OBJECT) fail("expected an object at the top level, found " + foundText(root));
    const Fields fields(documentKeys, root.get_object().value_unsafe());
    // The version decides whether anything else may be read at all.
    if (!fields.has(0)) throw IssuesError::missingSchemaVersion();
    IssuesDocumentModel model;
    model.schemaVersion = fields.get(
        0, [literals](element v) { return integerValue(v, literals); }, [] { return std::int64_t{0}; });
    if (model.schemaVersion > IssuesDocumentModel::supportedSchemaVersion)
        throw IssuesError::unsupportedSchemaVersion(model.schemaVersion, IssuesDocumentModel::supportedSchemaVersion);
    model.project = fields.get(1, readProject, newProject);
    model.integrations = fields.get(2, readIntegrations, [] { return IntegrationSettings(); });
    model.labels = fields.get(
        3, [](element v) { return listValue<LabelDefinition>(v, readLabel); },
        [] { return std::vector<LabelDefinition>(); });
    model.milestones = fields.get(
        4, [](element v) { return listValue<Milestone>(v, readMilestone); }, [] { return std::vector<Milestone>(); });
    model.people = fields.get(
        5, [](element v) { return listValue<Person>(v, readPerson); }, [] { return std::vector<Person>(); });
    model.exportSettings = fields.get(6, readExport, [] { return ExportSettings(); });
    if (readApart) {
        if (!fields.has(7)) fail("the issues read apart have no list in the document");
        model.issues = std::move(*readApart);
        return model;
    }
    model.issues = fields.get(
        7, [literals, textSize](element v) { return issuesValue(v, literals, textSize); },
        [] { return std::vector<Issue>(); });
    return model;
}

} // namespace RuzezeRev
