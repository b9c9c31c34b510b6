#include "RuzezeRev/IssuesJSONCoder.h"

#include "DocumentReader.h"
#include "DocumentWriter.h"
#include "JsonSyntaxError.h"
#include "PageFaults.h"
#include "RuzezeRev/IssuesError.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

namespace RuzezeRev {

namespace {

namespace od = simdjson::ondemand;

static_assert(IssuesJSONCoder::readAhead >= simdjson::SIMDJSON_PADDING);

// Memory kept for the next reading. A thread keeps one small parser (for texts up to
// smallText, a few megabytes of buffers at most) and a padded copy of that size. The process
// keeps one parser for larger texts (a reload is usually the same size, and fresh buffers cost
// more than the whole reading once their pages are first written), but only while what it holds
// stays within keptBase plus a quarter of the largest text read: its index of the text's tokens,
// four bytes each, is what it holds of its own (the buffer for strings is never written, since
// texts are unescaped into their own storage). Anything else is freed with the reading.
constexpr std::size_t smallText = std::size_t{1} << 20;
constexpr std::size_t keptBase = std::size_t{64} << 20;

class KeptParser {
public:
    // The kept parser, or a new one when there is none or another reading has it.
    std::unique_ptr<od::parser> take() {
        const std::lock_guard lock(mutex_);
        if (!parser_) return std::make_unique<od::parser>();
        return std::move(parser_);
    }
    // Keeps `parser` after it read `textSize` bytes and about `tokens` tokens, when that fits.
    void giveBack(std::unique_ptr<od::parser> parser, std::size_t textSize, std::size_t tokens) {
        const std::lock_guard lock(mutex_);
        largestText_ = std::max(largestText_, textSize);
        const std::size_t held = std::max(held_, tokens * sizeof(std::uint32_t));
        if (held > keptBase + largestText_ / 4) return;
        if (parser_ && parser_->capacity() >= parser->capacity()) return;
        parser_ = std::move(parser);
        held_ = held;
    }

private:
    std::mutex mutex_;
    std::unique_ptr<od::parser> parser_;
    std::size_t held_ = 0;
    std::size_t largestText_ = 0;
};

KeptParser& keptParser() {
    static KeptParser kept;
    return kept;
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return bytes.substr(0, mark.size()) == mark ? bytes.substr(mark.size()) : bytes;
}

// The parser reads past the end of its input, so text without room after it is copied first.
class PaddedCopy {
public:
    std::string_view of(std::string_view text) {
        if (!bytes_ || capacity_ < text.size()) {
            bytes_.reset();
            bytes_.reset(new char[text.size() + simdjson::SIMDJSON_PADDING]);
            capacity_ = text.size();
            // Fresh pages in one request rather than a fault at every page of the copy.
            if (text.size() > smallText) faultIn(bytes_.get(), text.size());
        }
        std::memcpy(bytes_.get(), text.data(), text.size());
        std::memset(bytes_.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
        return {bytes_.get(), text.size()};
    }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
};

[[noreturn]] void refuse(std::string_view text, simdjson::error_code error) {
    throw IssuesError::decodingFailed(JsonSyntaxError::describe(text, error));
}

// The reading proves JSON only what it read; the rest of a text is checked here.
void refuseIfNotJson(std::string_view text) {
    if (std::optional<std::string> problem = JsonSyntaxError::problemIn(text))
        throw IssuesError::decodingFailed(std::move(*problem));
}

IssuesDocumentModel readText(od::parser& parser, std::string_view text, std::string_view padded,
                             DocumentReader::Reading& reading) {
    od::document document;
    if (const simdjson::error_code error =
            parser.iterate(padded.data(), padded.size(), padded.size() + simdjson::SIMDJSON_PADDING).get(document))
        refuse(text, error);
    try {
        IssuesDocumentModel model = DocumentReader::read(document, reading);
        if (reading.unreadValues) refuseIfNotJson(text);
        return model;
    } catch (const DocumentReader::NotJson& notJson) {
        refuse(text, notJson.error);
    } catch (const DocumentReader::ReadFailure& failure) {
        refuseIfNotJson(text);
        throw IssuesError::decodingFailed(failure.describe());
    } catch (const IssuesError&) {
        refuseIfNotJson(text);
        throw;
    }
}

IssuesDocumentModel readLargeText(std::string_view text, bool padded) {
    std::unique_ptr<od::parser> parser = keptParser().take();
    DocumentReader::Reading reading;
    std::optional<IssuesDocumentModel> model;
    {
        // A large copy is freed as soon as the text is read: it would only pin memory.
        PaddedCopy copy;
        model = readText(*parser, text, padded ? text : copy.of(text), reading);
    }
    keptParser().giveBack(std::move(parser), text.size(), reading.tokens);
    return std::move(*model);
}

// `padded`: the parser may read readAhead bytes past the end of `bytes`, so it needs no copy.
IssuesDocumentModel decodeText(std::string_view bytes, bool padded) {
    // An editor may save UTF-8 with a byte-order mark; it carries no content.
    const std::string_view text = withoutByteOrderMark(bytes);
    if (text.size() > simdjson::SIMDJSON_MAXSIZE_BYTES) refuse(text, simdjson::CAPACITY);
    // Junk is refused before any buffer is made for it.
    if (std::optional<std::string> refusal = JsonSyntaxError::refusalAtStart(text, true))
        throw IssuesError::decodingFailed(std::move(*refusal));
    try {
        if (text.size() > smallText) return readLargeText(text, padded);
        thread_local od::parser parser;
        thread_local PaddedCopy copy;
        DocumentReader::Reading reading;
        return readText(parser, text, padded ? text : copy.of(text), reading);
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

void IssuesJSONCoder::refuseAtStart(std::string_view firstBytes, std::uint64_t fileSize) {
    const std::string_view text = withoutByteOrderMark(firstBytes);
    const std::uint64_t textSize = fileSize - (firstBytes.size() - text.size());
    if (textSize > simdjson::SIMDJSON_MAXSIZE_BYTES)
        throw IssuesError::decodingFailed(JsonSyntaxError::tooLarge(textSize));
    if (std::optional<std::string> refusal = JsonSyntaxError::refusalAtStart(text, firstBytes.size() >= fileSize))
        throw IssuesError::decodingFailed(std::move(*refusal));
}

} // namespace RuzezeRev
