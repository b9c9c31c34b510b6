#include "RuzezeRev/IssuesJSONCoder.h"

#include "DocumentReader.h"
#include "DocumentWriter.h"
#include "HugePages.h"
#include "JsonSyntaxError.h"
#include "NumberLiterals.h"
#include "RuzezeRev/IssuesError.h"

#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace RuzezeRev {

namespace {

static_assert(IssuesJSONCoder::readAhead >= simdjson::SIMDJSON_PADDING);

// The thread's parser keeps its buffers for the next reading (a reload is usually the same
// size), except after a document so large that holding them would pin too much memory.
//
// Huge pages pay off only for buffers that a thread reads into again and again (fewer TLB
// misses on every later reading). For a buffer used once, finding huge pages costs the kernel
// more than the fewer page faults save: most processes read one large document (the preview,
// opening a window). So buffers start plain and are allocated anew, marked, on the second
// reading of a large text that would reuse them.
constexpr std::size_t largeText = std::size_t{1} << 20;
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

class PaddedCopy {
public:
    std::string_view of(std::string_view text) {
        const bool reused = bytes_ && capacity_ >= text.size();
        if (!reused || (!marked_ && text.size() >= largeText)) {
            bytes_.reset();
            bytes_.reset(new char[text.size() + simdjson::SIMDJSON_PADDING]);
            capacity_ = text.size();
            marked_ = reused;
            if (marked_) preferHugePages(bytes_.get(), capacity_);
        }
        std::memcpy(bytes_.get(), text.data(), text.size());
        std::memset(bytes_.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
        return {bytes_.get(), text.size()};
    }
    void releaseIfLarge() {
        if (capacity_ <= keptCopyCapacity) return;
        bytes_.reset();
        capacity_ = 0;
        marked_ = false;
    }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
    bool marked_ = false;
};

// The thread's parser, with its buffers marked for huge pages once a reading reuses them.
class ReusedParser {
public:
    simdjson::dom::parser& forText(std::size_t size) {
        if (!marked_ && size >= largeText && parser_.capacity() >= size) allocateMarked(size);
        return parser_;
    }
    void releaseIfLarge(std::size_t size) {
        if (size <= keptParserCapacity) return;
        parser_ = simdjson::dom::parser();
        marked_ = false;
    }

private:
    // The parser would allocate on its own; allocating here (through its members for
    // benchmarking access) lets the buffers be marked before they are written. Failures are
    // left to the parse, which reports them.
    void allocateMarked(std::size_t size) {
        parser_ = simdjson::dom::parser();
        marked_ = true;
        if (parser_.allocate(size, parser_.max_depth()) != simdjson::SUCCESS ||
            parser_.doc.allocate(size) != simdjson::SUCCESS)
            return;
        // Lower bounds of what the parser allocates per byte of text.
        preferHugePages(parser_.implementation->structural_indexes.get(), size * sizeof(std::uint32_t));
        preferHugePages(parser_.doc.tape.get(), size * sizeof(std::uint64_t));
        preferHugePages(parser_.doc.string_buf.get(), size / 3 * 5);
    }

    simdjson::dom::parser parser_;
    bool marked_ = false;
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
    return DocumentReader::read(root, &literals);
}

// `padded`: the parser may read readAhead bytes past the end of `bytes`, so it needs no copy.
IssuesDocumentModel decodeText(std::string_view bytes, bool padded) {
    // One parser per thread, reused: its buffers are paid for once, not per document.
    thread_local ReusedParser reusedParser;
    thread_local PaddedCopy copy;
    // An editor may save UTF-8 with a byte-order mark; it carries no content.
    const std::string_view text = withoutByteOrderMark(bytes);
    struct ReleaseLargeBuffers {
        std::size_t size;
        ~ReleaseLargeBuffers() {
            copy.releaseIfLarge();
            reusedParser.releaseIfLarge(size);
        }
    } release{text.size()};

    try {
        simdjson::dom::parser& parser = reusedParser.forText(text.size());
        const std::string_view parsed = padded ? text : copy.of(text);
        simdjson::dom::element root;
        const simdjson::error_code error = parser.parse(parsed.data(), parsed.size(), false).get(root);
        copy.releaseIfLarge();
        if (error == simdjson::NUMBER_ERROR) return decodeWithLiterals(parser, text);
        if (error) throw IssuesError::decodingFailed(JsonSyntaxError::describe(text, error));
        try {
            return DocumentReader::read(root, nullptr);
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
