/*
 * Keeps a most-recent-first list of up to ten documents as a JSON array in a settings suite, next
 * to one stored byte copy per document under a key made of a prefix and the path. registerDocument
 * loads the list and puts the document first, dropping any entry for the same path. It then trims
 * the list to ten and writes it. Next it removes the copies of dropped documents, reads the file
 * and either passes the bytes to storeSnapshot or stores them directly. Bookmark bytes go into the
 * JSON as Base64, and decodeList undoes encodeList. Every outside step goes through Services, so
 * each call opens the suite anew.
 */
#include "WidgetStore/GlimmetBookmarks.h"

#include "PlatformCore/Bookmark.h"
#include "PlatformCore/FileError.h"
#include "PlatformCore/FileWrapper.h"
#include "RuzezeRev/TextRules.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace Snagwell {

namespace {

// Each character's position is its 6-bit value, which base64Decode inverts into a lookup table.
constexpr std::string_view base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes make four characters. One leftover byte, such as "M" (0x4D), gives n = 0x4D0000,
// indices 19 and 16, and so "TQ==".
std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // `i + 2 < size` leaves the last zero to two bytes for the padded tail without unsigned
    // underflow.
    for (; i + 2 < bytes.size(); i += 3) {
        const auto n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
        out += base64Alphabet[(n >> 18) & 63];
        out += base64Alphabet[(n >> 12) & 63];
        out += base64Alphabet[(n >> 6) & 63];
        out += base64Alphabet[n & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        const auto n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (rest == 2 ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
        out += base64Alphabet[(n >> 18) & 63];
        out += base64Alphabet[(n >> 12) & 63];
        out += rest == 2 ? base64Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Strict standard Base64: padded to a multiple of four, no whitespace, canonical trailing bits.
std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // A value of -1 marks every byte outside the alphabet, '=' included, so padding anywhere but
    // the end of the last group is refused.
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t k = 0; k < base64Alphabet.size(); ++k)
        value[static_cast<unsigned char>(base64Alphabet[k])] = static_cast<int>(k);
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only in the final group: two '=' mean one byte, one '=' means two bytes.
        const int pad = (last && text[i + 3] == '=') ? (text[i + 2] == '=' ? 2 : 1) : 0;
        int digits[4];
        for (int k = 0; k < 4; ++k) {
            if (k >= 4 - pad) {
                digits[k] = 0;
                continue;
            }
            digits[k] = value[static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)])];
            if (digits[k] < 0) return std::nullopt;
        }
        const int n = (digits[0] << 18) | (digits[1] << 12) | (digits[2] << 6) | digits[3];
        // Bits that the dropped bytes would have held must be zero. "TQ==" passes, while "TR=="
        // leaves 0x1000 in the low 16 bits and is refused.
        if ((pad == 1 && (n & 0xFF)) || (pad == 2 && (n & 0xFFFF))) return std::nullopt;
        out += static_cast<char>((n >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

// JSON string in the default encoder's spelling: escaped "/" and short escapes for control characters.
void appendString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '/': out += "\\/"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// None for a folder or anything else that is not a regular file, and when the read fails.
std::optional<std::string> readRegularFile(const std::filesystem::path& path) {
    try {
        // Only Platform::FileError is turned into none; any other exception passes up to the
        // caller.
        return Platform::FileWrapper::read(path).regularFileContents;
    } catch (const Platform::FileError&) {
        return std::nullopt;
    }
}

} // namespace

GlimmetBookmarks::Services GlimmetBookmarks::Services::standard() {
    // storeSnapshot is left empty, so registrations through these services write the document
    // bytes at once.
    return {[] { return Platform::SettingsSuite::open(suiteName); }, &Platform::Bookmark::create, &readRegularFile};
}

std::optional<std::string> GlimmetBookmarks::encodeList(const std::vector<Entry>& entries) {
    std::string out = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        // Only the two text members are checked, because Base64 output is plain ASCII. An empty
        // list encodes as "[]".
        if (!RuzezeRev::TextRules::isValidUtf8(entry.id) || !RuzezeRev::TextRules::isValidUtf8(entry.displayName))
            return std::nullopt;
        if (i > 0) out += ',';
        out += "{\"id\":";
        appendString(out, entry.id);
        out += ",\"displayName\":";
        appendString(out, entry.displayName);
        out += ",\"bookmarkData\":\"";
        out += base64Encode(entry.bookmarkData);
        out += "\"}";
    }
    out += ']';
    return out;
}

std::optional<std::vector<GlimmetBookmarks::Entry>> GlimmetBookmarks::decodeList(std::string_view json) {
    // One parser per thread is reused across calls; padded_string copies the input into the
    // padding that simdjson needs.
    thread_local simdjson::dom::parser parser;
    const simdjson::padded_string padded(json);
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS) return std::nullopt;
    simdjson::dom::array array;
    if (root.get_array().get(array) != simdjson::SUCCESS) return std::nullopt;
    std::vector<Entry> entries;
    for (simdjson::dom::element element : array) {
        simdjson::dom::object object;
        if (element.get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
        std::string_view id, displayName, bookmark;
        // Members other than these three are ignored, while a missing or non-string member refuses
        // the whole list.
        if (object["id"].get_string().get(id) != simdjson::SUCCESS ||
            object["displayName"].get_string().get(displayName) != simdjson::SUCCESS ||
            object["bookmarkData"].get_string().get(bookmark) != simdjson::SUCCESS)
            return std::nullopt;
        auto data = base64Decode(bookmark);
        if (!data) return std::nullopt;
        entries.push_back({std::string(id), std::string(displayName), std::move(*data)});
    }
    return entries;
}

void GlimmetBookmarks::registerDocument(const std::filesystem::path& filePath, const Services& services) {
    auto suite = services.openSuite();
    // Nothing is written unless both the suite and a bookmark are available.
    if (!suite) return;
    auto bookmark = services.makeBookmark(filePath);
    if (!bookmark) return;

    std::error_code error;
    const std::filesystem::path absolute =
        filePath.is_absolute() ? filePath : std::filesystem::absolute(filePath, error);
    if (error) return;
    // This native string serves both as the entry's id and as the key of its stored copy.
    const std::string path = absolute.native();
    std::vector<Entry> entries = load(services);
    // Canonical comparison keeps one path spelled in two Unicode forms from being listed twice.
    std::erase_if(entries, [&](const Entry& entry) { return RuzezeRev::TextRules::canonicallyEqual(entry.id, path); });
    entries.insert(entries.begin(), Entry{path, absolute.stem().native(), std::move(*bookmark)});
    std::vector<Entry> dropped;
    // With ten entries and a new path, the list holds eleven, and the entry at index 10 moves into
    // `dropped`.
    if (entries.size() > maximumEntries) {
        dropped.assign(std::make_move_iterator(entries.begin() + maximumEntries),
                       std::make_move_iterator(entries.end()));
        entries.resize(maximumEntries);
    }
    // When encoding fails, the old list stays and no copy is removed, but the document's bytes are
    // still stored below.
    if (auto json = encodeList(entries)) {
        suite->setData(listKey, *json);
        // A document that left the list can never be shown again: its copy goes with it.
        for (const Entry& gone : dropped) {
            // A dropped id that a kept entry still matches canonically keeps its copy.
            const bool stillListed = std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
                return RuzezeRev::TextRules::canonicallyEqual(entry.id, gone.id);
            });
            if (!stillListed) suite->removeData(documentKey(gone.id));
        }
    }

    // A folder or a failed read stores no copy, though the list has already been updated.
    auto bytes = services.readFile(absolute);
    if (!bytes) return;
    if (services.storeSnapshot) services.storeSnapshot(path, std::move(*bytes));
    else storeDocumentData(*bytes, path, services);
}

void GlimmetBookmarks::storeDocumentData(std::string_view bytes, const std::string& path, const Services& services) {
    if (auto suite = services.openSuite()) suite->setData(documentKey(path), bytes);
}

// A missing suite, a missing list and an undecodable list all give an empty list, so the next
// registration writes a fresh list over a bad one.
std::vector<GlimmetBookmarks::Entry> GlimmetBookmarks::load(const Services& services) {
    auto suite = services.openSuite();
    if (!suite) return {};
    auto json = suite->data(listKey);
    if (!json) return {};
    auto entries = decodeList(*json);
    return entries ? std::move(*entries) : std::vector<Entry>{};
}

// The key is built from `path` exactly as given, so only the absolute native string that
// registerDocument stored will find the copy.
std::optional<std::string> GlimmetBookmarks::documentData(const std::string& path, const Services& services) {
    auto suite = services.openSuite();
    if (!suite) return std::nullopt;
    return suite->data(documentKey(path));
}

} // namespace Snagwell
