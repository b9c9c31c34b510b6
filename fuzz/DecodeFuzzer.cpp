// Any bytes must either decode or fail with IssuesError; what decodes must write and read back.
// Reading in place (with junk in the room after the bytes) must agree with reading a copy.
#include <RuzezeRev/IssuesError.h>
#include <RuzezeRev/IssuesJSONCoder.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace RuzezeRev;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string padded(input);
    padded.resize(size + IssuesJSONCoder::readAhead, '"');
    padded.resize(size);
    std::optional<IssuesError> paddedError;
    try {
        IssuesJSONCoder::decodePadded(padded);
    } catch (const IssuesError& error) {
        paddedError = error;
    }

    IssuesDocumentModel model;
    try {
        model = IssuesJSONCoder::decode(input);
    } catch (const IssuesError& error) {
        if (paddedError != error) std::abort();
        return 0;
    }
    if (paddedError) std::abort();
    std::string bytes;
    try {
        bytes = IssuesJSONCoder::encode(model);
    } catch (const IssuesError&) {
        // Only an estimate without a JSON form may refuse to be written; decoding never yields one.
        std::abort();
    }
    // The canonical form is a fixed point.
    if (IssuesJSONCoder::encode(IssuesJSONCoder::decode(bytes)) != bytes) std::abort();
    return 0;
}
