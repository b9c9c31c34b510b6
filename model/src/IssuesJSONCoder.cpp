#include "RuzezeRev/IssuesJSONCoder.h"

#include "DocumentReader.h"
#include "DocumentWriter.h"
#include "JsonSyntaxError.h"
#include "RuzezeRev/IssuesError.h"

#include <simdjson.h>

#include <new>

namespace RuzezeRev {

namespace {

// Documents above this size leave no buffers behind in the thread's parser.
constexpr std::size_t keptParserCapacity = std::size_t{64} << 30;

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
    if (const simdjson::error_code error = parser.parse(text.data(), text.size()).get(root); error)
        throw IssuesError::decodingFailed(JsonSyntaxError::describe(text, error));
    try {
        return DocumentReader::read(root);
    } catch (const DocumentReader::ReadFailure& failure) {
        throw IssuesError::decodingFailed(failure.describe());
    } catch (const std::bad_alloc&) {
        throw IssuesError::decodingFailed("there is not enough memory to read the document");
    }
}

} // namespace RuzezeRev
