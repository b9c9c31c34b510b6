#include "PiecewiseReading.h"

#include "DocumentReader.h"
#include "RuzezeRev/ParallelRuns.h"

#include <iterator>
#include <string>
#include <utility>

namespace RuzezeRev {

namespace {

constexpr std::string_view listStart = "\n  \"issues\" : [\n";
constexpr std::string_view listEnd = "\n  ]";
constexpr std::string_view nextIssue = ",\n    {\n";
// A text no writer puts in a document; it stands in the list's place in the rest.
constexpr std::string_view markerValue = std::string_view("\0issues read apart\0", 19);
constexpr std::string_view markerJson = "\"\\u0000issues read apart\\u0000\"";

constexpr std::size_t listSearched = std::size_t{1} << 20;
constexpr std::size_t bytesPerPiece = std::size_t{32} << 20;
// An issue in a piece stands one level less deep than in the whole text.
constexpr std::size_t pieceDepth = simdjson::DEFAULT_MAX_DEPTH - 1;
constexpr std::size_t keptCapacity = std::size_t{1} << 30;

std::size_t markersIn(simdjson::dom::element value) {
    switch (value.type()) {
    case simdjson::dom::element_type::STRING: return value.get_string().value_unsafe() == markerValue ? 1 : 0;
    case simdjson::dom::element_type::ARRAY: {
        const simdjson::dom::array list = value.get_array().value_unsafe();
        std::size_t count = 0;
        for (simdjson::dom::element item : list) count += markersIn(item);
        return count;
    }
    case simdjson::dom::element_type::OBJECT: {
        const simdjson::dom::object object = value.get_object().value_unsafe();
        std::size_t count = 0;
        for (auto member : object) count += markersIn(member.value) + (member.key == markerValue ? 1 : 0);
        return count;
    }
    default: return 0;
    }
}

// Where the list's values lie, cut into pieces: [begin, end) of each, in order.
struct Cuts {
    std::size_t listBegin = 0;
    std::size_t listEnd = 0;
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
};

std::optional<Cuts> cutList(std::string_view text, std::size_t wanted) {
    Cuts cuts;
    // The list starts after the few small members that sort before it.
    const std::size_t start = text.substr(0, listSearched).find(listStart);
    if (start == std::string_view::npos) return std::nullopt;
    cuts.listBegin = start + listStart.size();
    std::vector<std::size_t> commas;
    for (std::size_t i = 1; i < wanted; ++i) {
        const std::size_t from = cuts.listBegin + (text.size() - cuts.listBegin) / wanted * i;
        const std::size_t comma = text.find(nextIssue, from);
        if (comma == std::string_view::npos) break;
        if (commas.empty() || comma > commas.back()) commas.push_back(comma);
    }
    const std::size_t end = text.find(listEnd, commas.empty() ? cuts.listBegin : commas.back());
    if (end == std::string_view::npos) return std::nullopt;
    cuts.listEnd = end;
    while (!commas.empty() && commas.back() >= end) commas.pop_back();
    std::size_t begin = cuts.listBegin;
    for (const std::size_t comma : commas) {
        cuts.pieces.emplace_back(begin, comma);
        begin = comma + 1;
    }
    cuts.pieces.emplace_back(begin, end);
    return cuts;
}

// The rest of the text with the marker as the whole of its issue list, checked as above.
bool restHoldsTheList(std::string_view text, const Cuts& cuts, simdjson::dom::parser& parser,
                      simdjson::dom::element& root) {
    std::string rest;
    rest.reserve(cuts.listBegin + markerJson.size() + (text.size() - cuts.listEnd) + simdjson::SIMDJSON_PADDING);
    rest.append(text.substr(0, cuts.listBegin));
    rest.append(markerJson);
    rest.append(text.substr(cuts.listEnd));
    if (parser.parse(rest).get(root) != simdjson::SUCCESS) return false;
    return DocumentReader::issueListIsOnly(root, markerValue) && markersIn(root) == 1;
}

// One piece: parsed as a list of its own, then its issues read, all on one thread.
struct Piece {
    std::vector<Issue> issues;
    bool read = false;

    void parseAndRead(std::string_view values, simdjson::dom::parser& parser, std::size_t expectedBytes) {
        try {
            std::string list;
            list.reserve(values.size() + 2 + simdjson::SIMDJSON_PADDING);
            list += '[';
            list.append(values);
            list += ']';
            if ((parser.capacity() < list.size() || parser.max_depth() != pieceDepth) &&
                parser.allocate(list.size(), pieceDepth) != simdjson::SUCCESS)
                return;
            simdjson::dom::element root;
            if (parser.parse(list).get(root) != simdjson::SUCCESS) return;
            std::string().swap(list);
            const simdjson::dom::array parsed = root.get_array().value_unsafe();
            if (parsed.size() == 0) return;
            issues = DocumentReader::readIssues(parsed, expectedBytes);
            read = true;
        } catch (...) {
            // Read in one go instead, which reports what went wrong.
        }
    }
};

} // namespace

std::optional<IssuesDocumentModel> PiecewiseReading::read(std::string_view text, simdjson::dom::parser& restParser) {
    const std::size_t wanted = ParallelRuns::runsFor(text.size(), bytesPerPiece);
    if (wanted < 2) return std::nullopt;
    const std::optional<Cuts> cuts = cutList(text, wanted);
    if (!cuts || cuts->pieces.size() < 2) return std::nullopt;
    try {
        simdjson::dom::element root;
        if (!restHoldsTheList(text, *cuts, restParser, root)) return std::nullopt;

        const std::size_t count = cuts->pieces.size();
        if (parsers_.size() < count) parsers_.resize(count);
        std::vector<Piece> pieces(count);
        ParallelRuns::run(count, [&](std::size_t i) {
            const auto [begin, end] = cuts->pieces[i];
            // The calling thread's heap is no new one; it needs no preparing.
            pieces[i].parseAndRead(text.substr(begin, end - begin), parsers_[i], i == 0 ? 0 : end - begin);
        });
        // The text is read in one go instead, with a parser of that size: these give way to it.
        for (const Piece& piece : pieces)
            if (!piece.read) {
                parsers_.clear();
                return std::nullopt;
            }

        std::vector<Issue> issues = std::move(pieces[0].issues);
        std::size_t total = issues.size();
        for (std::size_t i = 1; i < count; ++i) total += pieces[i].issues.size();
        issues.reserve(total);
        for (std::size_t i = 1; i < count; ++i) {
            std::move(pieces[i].issues.begin(), pieces[i].issues.end(), std::back_inserter(issues));
            pieces[i].issues = {};
        }
        return DocumentReader::read(root, nullptr, text.size(), &issues);
    } catch (...) {
        return std::nullopt;
    }
}

void PiecewiseReading::releaseIfLarge() {
    std::size_t capacity = 0;
    for (const simdjson::dom::parser& parser : parsers_) capacity += parser.capacity();
    if (capacity > keptCapacity) parsers_.clear();
}

} // namespace RuzezeRev
