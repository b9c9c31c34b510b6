#include "DocumentReader.h"

#include "DateTimeText.h"
#include "NumberLiterals.h"
#include "RuzezeRev/IssuesError.h"
#include "RuzezeRev/TextRules.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace RuzezeRev {

namespace {

namespace od = simdjson::ondemand;
using od::json_type;
using ReadFailure = DocumentReader::ReadFailure;

// ---- failures (kept out of line, off the hot path) ----

[[noreturn, gnu::noinline, gnu::cold]] void notJson(simdjson::error_code error) {
    throw DocumentReader::NotJson{error};
}

template <typename T>
T checked(simdjson::simdjson_result<T>&& result) {
    T value;
    if (const simdjson::error_code error = std::move(result).get(value)) [[unlikely]]
        notJson(error);
    return value;
}

json_type typeOf(od::value& value) { return checked(value.type()); }

std::string foundText(json_type type) {
    switch (type) {
    case json_type::array: return "an array";
    case json_type::object: return "an object";
    case json_type::number: return "a number";
    case json_type::string: return "a string";
    case json_type::boolean: return "a boolean";
    case json_type::null: return "null";
    }
    return "a value";
}

std::string foundText(od::value& value) { return foundText(typeOf(value)); }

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

[[noreturn, gnu::noinline, gnu::cold]] void fail(std::string message) { throw ReadFailure{std::move(message), {}}; }

[[noreturn, gnu::noinline, gnu::cold]] void mismatch(const char* expected, od::value& found) {
    fail(std::string("expected ") + expected + ", found " + foundText(found));
}

// ---- texts ----

bool isJsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// A scalar as written: the parser's token runs on to the next one, spaces included.
std::string_view literalOf(od::value& value) {
    std::string_view token = value.raw_json_token();
    while (!token.empty() && isJsonSpace(token.back())) token.remove_suffix(1);
    return token;
}

// What lies between the quotes of a string value, escapes as written; the value is passed.
std::string_view quotedContent(od::value& value) {
    const std::string_view token = literalOf(value);
    if (token.empty() || token.front() != '"') [[unlikely]]
        mismatch("a string", value);
    if (token.size() < 2 || token.back() != '"') [[unlikely]]
        notJson(simdjson::STRING_ERROR);
    // Consumed here: passing over a string would take a following colon for the end of a key.
    checked(value.get_raw_json_string());
    return token.substr(1, token.size() - 2);
}

unsigned hexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    notJson(simdjson::STRING_ERROR);
}

// The code unit of a \u escape at `at` (the backslash), which must be there whole.
unsigned unitAt(std::string_view content, std::size_t at) {
    if (at + 6 > content.size() || content[at] != '\\' || content[at + 1] != 'u') notJson(simdjson::STRING_ERROR);
    unsigned unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) unit = unit * 16 + hexDigit(content[i]);
    return unit;
}

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Unescapes `content` from the escape at `from` on, after the text before it, into `out`.
// Lone surrogates and unknown escapes are not JSON.
void unescapeInto(std::string& out, std::string_view content, std::size_t from) {
    out.reserve(content.size());
    out.assign(content.data(), from);
    std::size_t i = from;
    while (i < content.size()) {
        const void* found = std::memchr(content.data() + i, '\\', content.size() - i);
        const std::size_t backslash =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - content.data()) : content.size();
        out.append(content.data() + i, backslash - i);
        if (backslash == content.size()) break;
        if (backslash + 1 >= content.size()) notJson(simdjson::STRING_ERROR);
        i = backslash + 2;
        switch (content[backslash + 1]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            const unsigned unit = unitAt(content, backslash);
            i = backslash + 6;
            if (unit >= 0xDC00 && unit <= 0xDFFF) notJson(simdjson::STRING_ERROR);
            if (unit < 0xD800 || unit > 0xDBFF) {
                appendUtf8(out, unit);
                break;
            }
            const unsigned low = unitAt(content, i);
            if (low < 0xDC00 || low > 0xDFFF) notJson(simdjson::STRING_ERROR);
            i += 6;
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            break;
        }
        default: notJson(simdjson::STRING_ERROR);
        }
    }
}

// Where the first escape of a string's content is. Most texts are short, so this looks at eight
// bytes at a time in place of a call; the content lies inside the padded text, so the last word
// may read a little past its end.
std::size_t firstEscape(std::string_view content) {
    static_assert(std::endian::native == std::endian::little);
    if (content.size() > 64) {
        const void* found = std::memchr(content.data(), '\\', content.size());
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - content.data())
                     : std::string_view::npos;
    }
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    constexpr std::uint64_t backslashes = ones * '\\';
    for (std::size_t at = 0; at < content.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, content.data() + at, sizeof word);
        word ^= backslashes;
        // A byte of the word is a backslash where it became zero.
        std::uint64_t zeros = (word - ones) & ~word & highs;
        if (content.size() - at < 8) zeros &= (std::uint64_t{1} << ((content.size() - at) * 8)) - 1;
        if (zeros) return at + static_cast<std::size_t>(__builtin_ctzll(zeros)) / 8;
    }
    return std::string_view::npos;
}

// The text of a string value, unescaped straight into its own storage.
std::string textValue(od::value& value) {
    const std::string_view content = quotedContent(value);
    const std::size_t escape = firstEscape(content);
    if (escape == std::string_view::npos) return std::string(content);
    std::string out;
    unescapeInto(out, content, escape);
    return out;
}

// The unescaped text, in `scratch` only when it has escapes.
std::string_view textView(od::value& value, std::string& scratch) {
    const std::string_view content = quotedContent(value);
    const std::size_t escape = firstEscape(content);
    if (escape == std::string_view::npos) return content;
    unescapeInto(scratch, content, escape);
    return scratch;
}

// A member's key, unescaped in `scratch` when it has escapes.
std::string_view keyOf(od::field& field, std::string& scratch) {
    const char* const start = field.key().raw();
    const char* end = start;
    while (*end != '"' && *end != '\\') ++end;
    if (*end == '"') return {start, static_cast<std::size_t>(end - start)};
    const std::size_t escape = static_cast<std::size_t>(end - start);
    while (*end != '"') end += *end == '\\' ? 2 : 1;
    unescapeInto(scratch, std::string_view(start, static_cast<std::size_t>(end - start)), escape);
    return scratch;
}

// ---- other values ----

// An integer field: exactly an integer within 64 bits, also when written with a fraction or
// an exponent (7.0, 7e0), which only the literal can tell (1e-400 is a whole double but no integer).
std::int64_t integerValue(od::value& value) {
    std::int64_t number;
    if (value.get_int64().get(number) == simdjson::SUCCESS) [[likely]]
        return number;
    if (typeOf(value) != json_type::number) mismatch("an integer", value);
    const std::string_view literal = literalOf(value);
    const NumberLiterals::Integer integer = NumberLiterals::exactInteger(literal);
    if (integer.form == NumberLiterals::IntegerForm::notInteger)
        fail("expected an integer, found " + std::string(literal));
    if (integer.form == NumberLiterals::IntegerForm::outOfRange)
        fail(std::string(literal) + " is outside the range of a 64-bit signed integer");
    return integer.value;
}

// A floating field: the double nearest to the literal, whatever its form.
double doubleValue(od::value& value) {
    double number;
    if (value.get_double().get(number) == simdjson::SUCCESS) [[likely]]
        return number;
    if (typeOf(value) != json_type::number) mismatch("a number", value);
    const std::string_view literal = literalOf(value);
    const std::optional<double> nearest = NumberLiterals::nearestDouble(literal);
    if (!nearest) fail(std::string(literal) + " is outside the range of a 64-bit floating-point number");
    return *nearest;
}

bool booleanValue(od::value& value) {
    bool truth;
    if (value.get_bool().get(truth) == simdjson::SUCCESS) [[likely]]
        return truth;
    if (typeOf(value) != json_type::boolean) mismatch("true or false", value);
    notJson(simdjson::INCORRECT_TYPE);
}

Uuid uuidValue(od::value& value) {
    std::string scratch;
    const std::string_view text = textView(value, scratch);
    const std::optional<Uuid> uuid = Uuid::fromString(text);
    if (!uuid) [[unlikely]]
        fail(quoted(text) + " is not a valid UUID");
    return *uuid;
}

Instant instantValue(od::value& value) {
    std::string scratch;
    const std::string_view text = textView(value, scratch);
    const DateTimeText::ParseResult result = DateTimeText::parse(text);
    if (!result.instant) [[unlikely]] {
        if (result.failure == DateTimeText::ParseFailure::outOfRange)
            fail(quoted(text) + " is outside the supported dates (" + std::string(DateTimeText::rangeText) + ")");
        fail(quoted(text) + " is not a date-time such as \"2025-01-15T14:30:00Z\"");
    }
    return *result.instant;
}

Url urlValue(od::value& value) {
    std::string scratch;
    const std::string_view text = textView(value, scratch);
    std::optional<Url> url = Url::fromString(text);
    if (!url) [[unlikely]]
        fail(quoted(text) + " is not a valid URL");
    return std::move(*url);
}

od::object objectValue(od::value& value) {
    if (typeOf(value) != json_type::object) [[unlikely]]
        mismatch("an object", value);
    return checked(value.get_object());
}

// Exact bytes first; only other texts need the canonical comparison.
template <DisplayNamedEnum E>
std::optional<E> matchRawValue(std::string_view text) {
    for (E e : allCases<E>())
        if (rawValue(e) == text) return e;
    return fromRawValue<E>(text);
}

template <DisplayNamedEnum E>
std::optional<E> enumValue(od::value& value) {
    std::string scratch;
    return matchRawValue<E>(textView(value, scratch));
}

// ---- lists and records ----

// What a reading met besides the values it read: whether it passed any over, and about how
// many tokens it read (a value, and the comma or colon after it).
struct Tally {
    bool unread = false;
    std::size_t tokens = 0;
};

// Reads the items of a list onto the end of `items`, each where it is stored: a record is large,
// and moving it costs a member at a time.
template <typename T, typename F>
void readList(Tally& tally, od::value& value, std::vector<T>& items, F&& readItem) {
    if (typeOf(value) != json_type::array) [[unlikely]]
        mismatch("an array", value);
    od::array array = checked(value.get_array());
    std::size_t index = 0;
    try {
        for (auto element : array) {
            od::value item = checked(std::move(element));
            tally.tokens += 2;
            readItem(items.emplace_back(), item);
            ++index;
        }
    } catch (ReadFailure& failure) {
        failure.path.push_back("[" + std::to_string(index) + "]");
        throw;
    }
}

template <typename T, typename F>
std::vector<T> listValue(Tally& tally, od::value& value, F&& readItem) {
    std::vector<T> items;
    readList(tally, value, items, readItem);
    return items;
}

// A short list is gathered in `scratch` (kept from one list to the next) and then moved into a
// list of its exact size: one allocation in place of one per doubling, and no room left over.
template <typename T, typename F>
std::vector<T> shortListValue(Tally& tally, od::value& value, std::vector<T>& scratch, F&& readItem) {
    scratch.clear();
    readList(tally, value, scratch, readItem);
    return std::vector<T>(std::make_move_iterator(scratch.begin()), std::make_move_iterator(scratch.end()));
}

void readText(std::string& text, od::value& value) { text = textValue(value); }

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

constexpr KeyTable<4> commentKeys{std::array<std::string_view, 4>{"id", "author", "createdAt", "body"}};
constexpr KeyTable<2> relationKeys{std::array<std::string_view, 2>{"kind", "issueID"}};
constexpr KeyTable<5> remoteLinkKeys{
    std::array<std::string_view, 5>{"provider", "identifier", "url", "lastSyncedAt", "remoteUpdatedAt"}};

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

constexpr KeyTable<3> labelKeys{std::array<std::string_view, 3>{"name", "colorHex", "description"}};
constexpr KeyTable<3> milestoneKeys{std::array<std::string_view, 3>{"name", "dueOn", "isClosed"}};
constexpr KeyTable<3> personKeys{std::array<std::string_view, 3>{"handle", "displayName", "email"}};
constexpr KeyTable<5> githubKeys{
    std::array<std::string_view, 5>{"owner", "repository", "defaultLabels", "defaultAssignees", "defaultMilestone"}};
constexpr KeyTable<6> azureKeys{std::array<std::string_view, 6>{"organization", "project", "team", "areaPath",
                                                                "iterationPath", "defaultWorkItemType"}};
constexpr KeyTable<2> integrationKeys{std::array<std::string_view, 2>{"github", "azureDevOps"}};
constexpr KeyTable<3> projectKeys{std::array<std::string_view, 3>{"id", "name", "summary"}};
constexpr KeyTable<1> exportKeys{std::array<std::string_view, 1>{"preambleMarkdown"}};
constexpr KeyTable<8> documentKeys{std::array<std::string_view, 8>{"schemaVersion", "project", "integrations", "labels",
                                                                   "milestones", "people", "export", "issues"}};

[[gnu::noinline, gnu::cold]] std::string memberPath(std::string_view name) {
    std::string path = ".";
    path += name;
    return path;
}

// The members of one object, read in document order by field. Only a key's first occurrence
// counts (as in a look-up by key); a null value counts as missing. After a failure only the
// fields declared before the failing one are read: one of them may fail first in that order.
template <std::size_t N>
class Fields {
public:
    template <typename F>
    Fields(const KeyTable<N>& keys, od::value& value, Tally& tally, F&& readField) : names_(keys.names) {
        od::object object = objectValue(value);
        std::string scratch;
        std::size_t cursor = 0;
        for (auto member : object) {
            od::field field = checked(std::move(member));
            tally.tokens += 4;
            const std::size_t i = keys.find(keyOf(field, scratch), cursor);
            if (i == N || (seen_ & bit(i))) {
                tally.unread = true;
                continue;
            }
            seen_ |= bit(i);
            od::value& fieldValue = field.value();
            if (checked(fieldValue.is_null())) continue;
            present_ |= bit(i);
            if (i > failedAt_) {
                tally.unread = true;
                continue;
            }
            try {
                readField(i, fieldValue);
            } catch (ReadFailure& failure) {
                failure.path.push_back(memberPath(names_[i]));
                failure_ = std::move(failure);
                failedAt_ = i;
            }
        }
    }

    bool has(std::size_t i) const { return present_ & bit(i); }
    // A required field that is missing fails in its place in declaration order.
    void require(std::size_t i) {
        if (has(i) || i > failedAt_) return;
        failure_ = ReadFailure{(seen_ & bit(i)) ? "a value is required, found null" : "the key is required but missing",
                               {memberPath(names_[i])}};
        failedAt_ = i;
    }
    bool failedBefore(std::size_t i) const { return failedAt_ < i; }
    // Throws the record's first failure, if any.
    void finish() {
        if (failedAt_ < N) [[unlikely]]
            throw std::move(failure_);
    }

private:
    static constexpr std::uint32_t bit(std::size_t i) { return std::uint32_t{1} << i; }
    const std::array<std::string_view, N>& names_;
    std::uint32_t seen_ = 0;
    std::uint32_t present_ = 0;
    std::size_t failedAt_ = N;
    ReadFailure failure_;
};

// Reads the records of one document.
class Reader {
public:
    Tally tally;

    std::vector<std::string> texts(od::value& value) { return shortListValue(tally, value, texts_, readText); }

    void comment(Comment& comment, od::value& value) {
        Fields fields(commentKeys, value, tally, [&comment](std::size_t i, od::value& v) {
            switch (i) {
            case 0: comment.id = uuidValue(v); break;
            case 1: comment.author = textValue(v); break;
            case 2: comment.createdAt = instantValue(v); break;
            default: comment.body = textValue(v); break;
            }
        });
        fields.finish();
        if (!fields.has(0)) comment.id = Uuid::random();
        // The clock is read only for a comment that lacks its date.
        if (!fields.has(2)) comment.createdAt = now();
    }

    void relation(Relation& relation, od::value& value) {
        Fields fields(relationKeys, value, tally, [&relation](std::size_t i, od::value& v) {
            if (i == 0) relation.kind = enumValue<RelationKind>(v).value_or(defaultValue<RelationKind>());
            else relation.issueID = uuidValue(v);
        });
        fields.require(1);
        fields.finish();
    }

    void remoteLink(RemoteLink& link, od::value& value) {
        Fields fields(remoteLinkKeys, value, tally, [&link](std::size_t i, od::value& v) {
            std::string scratch;
            switch (i) {
            case 0: link.provider = RemoteProvider::fromRawValue(textView(v, scratch)); break;
            case 1: link.identifier = textValue(v); break;
            case 2: link.url = urlValue(v); break;
            case 3: link.lastSyncedAt = instantValue(v); break;
            default: link.remoteUpdatedAt = instantValue(v); break;
            }
        });
        fields.finish();
    }

    void issue(Issue& issue, od::value& value) {
        Fields fields(issueKeys, value, tally,
                      [this, &issue](std::size_t i, od::value& v) { issueField(issue, i, v); });
        fields.finish();
        if (!fields.has(fUuid)) issue.uuid = Uuid::random();
        // One clock reading per issue is the default of all three dates, taken only if one is missing.
        if (!fields.has(fReported) || !fields.has(fCreatedAt) || !fields.has(fUpdatedAt)) {
            const Instant clock = now();
            if (!fields.has(fReported)) issue.reported = clock;
            if (!fields.has(fCreatedAt)) issue.createdAt = clock;
            if (!fields.has(fUpdatedAt)) issue.updatedAt = clock;
        }
    }

    void label(LabelDefinition& label, od::value& value) {
        Fields fields(labelKeys, value, tally, [&label](std::size_t i, od::value& v) {
            if (i == 0) label.name = textValue(v);
            else if (i == 1) label.colorHex = textValue(v);
            else label.description = textValue(v);
        });
        fields.finish();
    }

    void milestone(Milestone& milestone, od::value& value) {
        Fields fields(milestoneKeys, value, tally, [&milestone](std::size_t i, od::value& v) {
            if (i == 0) milestone.name = textValue(v);
            else if (i == 1) milestone.dueOn = instantValue(v);
            else milestone.isClosed = booleanValue(v);
        });
        fields.finish();
    }

    void person(Person& person, od::value& value) {
        Fields fields(personKeys, value, tally, [&person](std::size_t i, od::value& v) {
            if (i == 0) person.handle = textValue(v);
            else if (i == 1) person.displayName = textValue(v);
            else person.email = textValue(v);
        });
        fields.finish();
    }

    GitHubIntegration gitHub(od::value& value) {
        GitHubIntegration github;
        Fields fields(githubKeys, value, tally, [this, &github](std::size_t i, od::value& v) {
            switch (i) {
            case 0: github.owner = textValue(v); break;
            case 1: github.repository = textValue(v); break;
            case 2: github.defaultLabels = texts(v); break;
            case 3: github.defaultAssignees = texts(v); break;
            default: github.defaultMilestone = textValue(v); break;
            }
        });
        fields.finish();
        return github;
    }

    AzureDevOpsIntegration azure(od::value& value) {
        AzureDevOpsIntegration azure;
        Fields fields(azureKeys, value, tally, [&azure](std::size_t i, od::value& v) {
            switch (i) {
            case 0: azure.organization = textValue(v); break;
            case 1: azure.project = textValue(v); break;
            case 2: azure.team = textValue(v); break;
            case 3: azure.areaPath = textValue(v); break;
            case 4: azure.iterationPath = textValue(v); break;
            default: azure.defaultWorkItemType = textValue(v); break;
            }
        });
        fields.finish();
        return azure;
    }

    IntegrationSettings integrations(od::value& value) {
        IntegrationSettings settings;
        Fields fields(integrationKeys, value, tally, [this, &settings](std::size_t i, od::value& v) {
            if (i == 0) settings.github = gitHub(v);
            else settings.azureDevOps = azure(v);
        });
        fields.finish();
        return settings;
    }

    ProjectInfo project(od::value& value) {
        ProjectInfo project;
        Fields fields(projectKeys, value, tally, [&project](std::size_t i, od::value& v) {
            if (i == 0) project.id = uuidValue(v);
            else if (i == 1) project.name = textValue(v);
            else project.summary = textValue(v);
        });
        fields.finish();
        if (!fields.has(0)) project.id = Uuid::random();
        return project;
    }

    ExportSettings exportSettings(od::value& value) {
        ExportSettings settings;
        Fields fields(exportKeys, value, tally,
                      [&settings](std::size_t, od::value& v) { settings.preambleMarkdown = textValue(v); });
        fields.finish();
        return settings;
    }

    IssuesDocumentModel document(od::document& document) {
        if (const json_type type = checked(document.type()); type != json_type::object)
            fail("expected an object at the top level, found " + foundText(type));
        od::value root = checked(document.get_value());
        IssuesDocumentModel model;
        Fields fields(documentKeys, root, tally, [this, &model](std::size_t i, od::value& v) {
            switch (i) {
            case 0: model.schemaVersion = integerValue(v); break;
            case 1: model.project = project(v); break;
            case 2: model.integrations = integrations(v); break;
            case 3:
                model.labels = listValue<LabelDefinition>(tally, v, [this](auto& l, od::value& x) { label(l, x); });
                break;
            case 4:
                model.milestones = listValue<Milestone>(tally, v, [this](auto& m, od::value& x) { milestone(m, x); });
                break;
            case 5: model.people = listValue<Person>(tally, v, [this](auto& p, od::value& x) { person(p, x); }); break;
            case 6: model.exportSettings = exportSettings(v); break;
            default:
                model.issues = listValue<Issue>(tally, v, [this](Issue& is, od::value& x) { issue(is, x); });
                break;
            }
        });
        // Text after the root value is no JSON, whatever the root holds.
        if (document.current_location().error() == simdjson::SUCCESS) notJson(simdjson::TRAILING_CONTENT);
        // The version decides whether anything else may be read at all.
        if (!fields.has(0)) throw IssuesError::missingSchemaVersion();
        if (!fields.failedBefore(1)) {
            if (model.schemaVersion > IssuesDocumentModel::supportedSchemaVersion)
                throw IssuesError::unsupportedSchemaVersion(model.schemaVersion,
                                                            IssuesDocumentModel::supportedSchemaVersion);
        }
        fields.finish();
        if (!fields.has(1)) model.project = ProjectInfo{Uuid::random(), {}, {}};
        return model;
    }

private:
    void issueField(Issue& issue, std::size_t i, od::value& v) {
        switch (i) {
        case fUuid: issue.uuid = uuidValue(v); break;
        case fNumber: issue.number = integerValue(v); break;
        case fTitle: issue.title = textValue(v); break;
        case fType: issue.type = enumValue<IssueType>(v).value_or(defaultValue<IssueType>()); break;
        case fPriority: issue.priority = enumValue<IssuePriority>(v).value_or(defaultValue<IssuePriority>()); break;
        case fStatus: issue.status = enumValue<IssueStatus>(v).value_or(defaultValue<IssueStatus>()); break;
        // Unrecognised text is no resolution kind at all, not an error.
        case fResolutionKind: issue.resolutionKind = enumValue<ResolutionKind>(v); break;
        case fLabels: issue.labels = texts(v); break;
        case fAssignees: issue.assignees = texts(v); break;
        case fMilestone: issue.milestone = textValue(v); break;
        case fArea: issue.area = textValue(v); break;
        case fEstimate: issue.estimate = doubleValue(v); break;
        case fReportedBy: issue.reportedBy = textValue(v); break;
        case fReported: issue.reported = instantValue(v); break;
        case fCreatedAt: issue.createdAt = instantValue(v); break;
        case fUpdatedAt: issue.updatedAt = instantValue(v); break;
        case fClosedAt: issue.closedAt = instantValue(v); break;
        case fDescription: issue.description = textValue(v); break;
        case fStepsToReproduce: issue.stepsToReproduce = texts(v); break;
        case fEnvironment: issue.environment = textValue(v); break;
        case fNotes: issue.notes = textValue(v); break;
        case fResolution: issue.resolution = textValue(v); break;
        case fComments:
            issue.comments = shortListValue(tally, v, comments_, [this](Comment& c, od::value& x) { comment(c, x); });
            break;
        case fRelations:
            issue.relations =
                shortListValue(tally, v, relations_, [this](Relation& r, od::value& x) { relation(r, x); });
            break;
        default:
            issue.remoteLinks =
                shortListValue(tally, v, remoteLinks_, [this](RemoteLink& l, od::value& x) { remoteLink(l, x); });
            break;
        }
    }

    std::vector<std::string> texts_;
    std::vector<Comment> comments_;
    std::vector<Relation> relations_;
    std::vector<RemoteLink> remoteLinks_;
};

} // namespace

std::string DocumentReader::ReadFailure::describe() const {
    std::string where;
    for (auto segment = path.rbegin(); segment != path.rend(); ++segment) where += *segment;
    if (!where.empty() && where.front() == '.') where.erase(0, 1);
    return where.empty() ? message : where + ": " + message;
}

IssuesDocumentModel DocumentReader::read(od::document& document, Reading& reading) {
    Reader reader;
    IssuesDocumentModel model = reader.document(document);
    reading.unreadValues = reader.tally.unread;
    reading.tokens = reader.tally.tokens;
    return model;
}

} // namespace RuzezeRev
