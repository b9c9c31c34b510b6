// Any bytes must either decode or fail with IssuesError; what decodes must write and read back.
#include <RuzezeRev/IssuesError.h>
#include <RuzezeRev/IssuesJSONCoder.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace RuzezeRev;
    IssuesDocumentModel model;
    try {
        model = IssuesJSONCoder::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const IssuesError&) {
        return 0;
    }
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
