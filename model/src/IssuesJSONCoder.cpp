#include "RuzezeRev/IssuesJSONCoder.h"

#include "DocumentReader.h"
#include "DocumentWriter.h"
#include "JsonSyntaxError.h"
#include "RuzezeRev/IssuesError.h"

#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace RuzezeRev {

namespace {

// The thread's parser keeps its buffers for the next reading (a reload is usually the same
// size), except after a document so large that holding them would pin too much memory.
constexpr std::size_t keptParserCapacity = std::size_t{1} << 30;

class PaddedCopy {
public:
    explicit PaddedCopy(std::string_view text) : bytes_(new char[text.size() + simdjson::SIMDJSON_PADDING]) {
        preferHugePages(bytes_.get(), text.size());
        std::memcpy(bytes_.get(), text.data(), text.size());
        std::memset(bytes_.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    }
    const char* data() const { return bytes_.get(); }

private:
    // Fresh memory for a large document is touched once; huge pages make that far cheaper.
    static void preferHugePages([[maybe_unused]] char* start, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
        if (size < 4 * hugePage) return;
        const auto begin = reinterpret_cast<std::uintptr_t>(start);
        const std::uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
        const std::uintptr_t last = (begin + size) & ~(hugePage - 1);
        if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    }
    std::unique_ptr<char[]> bytes_;
};

std::string_view withoutByteOrderMark(std::string_view bytes) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return bytes.substr(0, mark.size()) == mark ? bytes.substr(mark.size()) : bytes;
}

} // namespace

std::string IssuesJSONCoder::encode(const IssuesDocumentModel& model) {
    try {
        return DocumentWriter::write(model);
    } catch (const DocumentWriter::WriteFailure& failure) {
        throw IssuesError::encodingFailed(failure.description);
    } catch (const std::bad_alloc&) {
        throw IssuesError::encodingFailed("there is not enough memory to write the document");
    }
}

IssuesDocumentModel IssuesJSONCoder::decode(std::string_view bytes) {
    // One parser per thread, reused: its buffers are paid for once, not per document.
    thread_local simdjson::dom::parser parser;
    // An editor may save UTF-8 with a byte-order mark; it carries no content.
    const std::string_view text = withoutByteOrderMark(bytes);
    struct ReleaseLargeBuffers {
        std::size_t size;
        ~ReleaseLargeBuffers() {
            if (size > keptParserCapacity) parser = simdjson::dom::parser();
        }
    } release{text.size()};

    simdjson::dom::element root;
    {
        // The parser reads past the end of its input, so it gets a padded copy; the copy is
        // dropped as soon as the parsed value stands (it owns its own strings and numbers),
        // so that it does not add to the memory held while the model is built.
        const simdjson::error_code error = parser.parse(text.data(), text.size()).get(root);
        if (error) throw IssuesError::decodingFailed(JsonSyntaxError::describe(text, error));
    }
    try {
        return DocumentReader::read(root);
    } catch (const DocumentReader::ReadFailure& failure) {
        throw IssuesError::decodingFailed(failure.describe());
    } catch (const std::bad_alloc&) {
        throw IssuesError::decodingFailed("there is not enough memory to read the document");
    }
}

} // namespace RuzezeRev
