#include "RuzezeRev/IssuesJSONCoder.h"

#include "DocumentReader.h"
#include "DocumentWriter.h"
#include "JsonSyntaxError.h"
#include "NumberLiterals.h"
#include "PageFaults.h"
#include "PiecewiseReading.h"
#include "RuzezeRev/IssuesError.h"
#include "RuzezeRev/ParallelRuns.h"

#include <simdjson.h>

#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace RuzezeRev {

namespace {

static_assert(IssuesJSONCoder::readAhead >= simdjson::SIMDJSON_PADDING);

// The thread's parser keeps its buffers for the next reading (a reload is usually the same
// size), except after a document so large that holding them would pin too much memory.
//
// The buffers get no huge-page advice: a reading gains nothing measurable from it, and
// fresh huge pages can cost the kernel seconds to find.
constexpr std::size_t keptParserCapacity = std::size_t{1} << 30;

std::string_view withoutByteOrderMark(std::string_view bytes) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return bytes.substr(0, mark.size()) == mark ? bytes.substr(mark.size()) : bytes;
}

// The parser reads past the end of its input, so text without room after it is copied into
// a padded buffer first. The thread keeps that buffer for its next reading, like the parser's
// own, unless the text is large: then the copy is freed as soon as the text is parsed (the
// parsed value holds its own strings and numbers), so that it adds nothing to the memory
// held while the model is built.
constexpr std::size_t keptCopyCapacity = std::size_t{64} << 20;
constexpr std::size_t copiedPerThread = std::size_t{16} << 20;

class PaddedCopy {
public:
    std::string_view of(std::string_view text) {
        if (!bytes_ || capacity_ < text.size()) {
            bytes_.reset();
            bytes_.reset(new char[text.size() + simdjson::SIMDJSON_PADDING]);
            capacity_ = text.size();
        }
        // A large text is copied in slices side by side: most of the copy's time is the
        // kernel handing out the fresh pages, which goes faster on several threads.
        const std::size_t runs = ParallelRuns::runsFor(text.size(), copiedPerThread);
        ParallelRuns::run(runs, [this, text, runs](std::size_t i) {
            const std::size_t begin = ParallelRuns::begin(i, runs, text.size());
            std::memcpy(bytes_.get() + begin, text.data() + begin,
                        ParallelRuns::begin(i + 1, runs, text.size()) - begin);
        });
        std::memset(bytes_.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
        return {bytes_.get(), text.size()};
    }
    void releaseIfLarge() {
        if (capacity_ <= keptCopyCapacity) return;
        bytes_.reset();
        capacity_ = 0;
    }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
};

// Fresh buffers for a large text are most of a first reading's time: the kernel hands out
// their pages one by one as the parser first writes them. While the text is parsed, two
// helper threads fault in the parts about to be written, by the format's proportions: it is
// mostly strings (keys and texts), which unescaped fill about seven eighths of the text, and
// the parsed structure takes about a fifth of it.
constexpr std::size_t prefaultedText = std::size_t{16} << 20;

class ReusedParser {
public:
    simdjson::dom::parser& forText(std::size_t size) {
        if (size >= prefaultedText && parser_.capacity() < size) allocateAndFaultIn(size);
        return parser_;
    }
    // Stops the helpers, once the parse is over.
    void parsed() { helpers_.clear(); }
    void releaseIfLarge() {
        parsed();
        if (parser_.capacity() <= keptParserCapacity) return;
        parser_ = simdjson::dom::parser();
    }

private:
    // Failures are left to the parse, which reports them.
    void allocateAndFaultIn(std::size_t size) {
        parser_ = simdjson::dom::parser();
        if (parser_.allocate(size, parser_.max_depth()) != simdjson::SUCCESS ||
            parser_.doc.allocate(size) != simdjson::SUCCESS)
            return;
        char* const strings = reinterpret_cast<char*>(parser_.doc.string_buf.get());
        char* const tape = reinterpret_cast<char*>(parser_.doc.tape.get());
        try {
            helpers_.emplace_back([strings, size](std::stop_token stop) { faultIn(strings, size / 8 * 7, stop); });
            helpers_.emplace_back([tape, size](std::stop_token stop) { faultIn(tape, size / 5, stop); });
        } catch (const std::system_error&) {
            // Without helpers the pages come as they are written.
        }
    }

    simdjson::dom::parser parser_;
    std::vector<std::jthread> helpers_;
};

// The rare reading of a text with a number literal that the parser refuses (an integer
// beyond 64 bits, a number beyond a double's range) or that an integer field needs as
// written: every literal that is not a plain 64-bit integer is kept aside and read from its
// text. A text that still does not parse is described as it was given.
IssuesDocumentModel decodeWithLiterals(simdjson::dom::parser& parser, std::string_view text) {
    NumberLiterals literals;
    const simdjson::padded_string substituted(literals.substitute(text));
    simdjson::dom::element root;
    if (const simdjson::error_code error = parser.parse(substituted).get(root))
        throw IssuesError::decodingFailed(JsonSyntaxError::describe(text, error));
    return DocumentReader::read(root, &literals, text.size());
}

// `padded`: the parser may read readAhead bytes past the end of `bytes`, so it needs no copy.
IssuesDocumentModel decodeText(std::string_view bytes, bool padded) {
    // One parser per thread, reused: its buffers are paid for once, not per document.
    thread_local ReusedParser reusedParser;
    thread_local PaddedCopy copy;
    thread_local PiecewiseReading piecewise;
    // An editor may save UTF-8 with a byte-order mark; it carries no content.
    const std::string_view text = withoutByteOrderMark(bytes);
    struct ReleaseLargeBuffers {
        ~ReleaseLargeBuffers() {
            copy.releaseIfLarge();
            reusedParser.releaseIfLarge();
            piecewise.releaseIfLarge();
        }
    } release;

    try {
        // A large document as the writer lays it out is parsed in pieces side by side; it
        // needs no padded copy, since each piece is copied into a list of its own.
        if (text.size() >= PiecewiseReading::smallestText)
            if (std::optional<IssuesDocumentModel> model = piecewise.read(text, reusedParser.forText(0)))
                return std::move(*model);
        const std::string_view parsed = padded ? text : copy.of(text);
        simdjson::dom::parser& parser = reusedParser.forText(parsed.size());
        simdjson::dom::element root;
        const simdjson::error_code error = parser.parse(parsed.data(), parsed.size(), false).get(root);
        reusedParser.parsed();
        copy.releaseIfLarge();
        if (error == simdjson::NUMBER_ERROR) return decodeWithLiterals(parser, text);
        if (error) throw IssuesError::decodingFailed(JsonSyntaxError::describe(text, error));
        try {
            return DocumentReader::read(root, nullptr, text.size());
        } catch (const DocumentReader::NeedsLiterals&) {
            return decodeWithLiterals(parser, text);
        }
    } catch (const DocumentReader::ReadFailure& failure) {
        throw IssuesError::decodingFailed(failure.describe());
    } catch (const std::bad_alloc&) {
        throw IssuesError::decodingFailed("there is not enough memory to read the document");
    }
}

} // namespace

std::string IssuesJSONCoder::encode(const IssuesDocumentModel& model) {
    std::string bytes;
    encode(model, bytes);
    return bytes;
}

void IssuesJSONCoder::encode(const IssuesDocumentModel& model, std::string& bytes) {
    try {
        DocumentWriter::write(model, bytes);
    } catch (const DocumentWriter::WriteFailure& failure) {
        throw IssuesError::encodingFailed(failure.description);
    } catch (const std::bad_alloc&) {
        bytes.clear();
        throw IssuesError::encodingFailed("there is not enough memory to write the document");
    }
}

IssuesDocumentModel IssuesJSONCoder::decode(std::string_view bytes) { return decodeText(bytes, false); }

IssuesDocumentModel IssuesJSONCoder::decodePadded(const std::string& bytes) {
    return decodeText(bytes, bytes.capacity() - bytes.size() >= readAhead);
}

} // namespace RuzezeRev
