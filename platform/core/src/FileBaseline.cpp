/*
 * Records what a document's file looked like when it was last read or written, and later decides
 * whether the file on disk has changed since. changedAt tries the cheapest test first: the stat
 * stamp, then a hash of the raw bytes, then the file re-serialized by the caller's writer against
 * the document's own serialization.
 */
#include "PlatformCore/FileBaseline.h"

#include "PlatformCore/FileError.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace Platform {

FileBaseline FileBaseline::ofRead(const FileWrapper& file, std::uint64_t version) {
    FileBaseline baseline;
    baseline.stamp_ = file.stamp;
    // Missing regular contents hash as empty bytes; canonicalHash_ stays unset and is filled
    // lazily by changedAt.
    baseline.bytesHash_ = hash(file.regularFileContents.value_or(std::string()));
    baseline.version_ = version;
    return baseline;
}

FileBaseline FileBaseline::ofWrite(const FileStamp& stamp, std::string_view bytes, std::uint64_t version) {
    FileBaseline baseline;
    baseline.stamp_ = stamp;
    baseline.bytesHash_ = hash(bytes);
    baseline.canonicalHash_ = baseline.bytesHash_; // the writer's bytes are canonical
    baseline.version_ = version;
    return baseline;
}

bool FileBaseline::changedAt(const std::filesystem::path& path, const Canonical& canonical) {
    struct stat info {};
    // A file that no longer exists counts as unchanged; any other stat failure counts as a change.
    if (::stat(path.c_str(), &info) != 0) return errno != ENOENT;
    if (stamp_ && FileStamp::of(info) == *stamp_) return false;
    FileWrapper file;
    try {
        file = FileWrapper::read(path);
    } catch (const FileError&) {
        return true;
    }
    if (!file.regularFileContents) return true;
    if (hash(*file.regularFileContents) == bytesHash_) return false;
    // Another layout of the same model: compared by the writer's bytes for both.
    if (!canonicalHash_ && canonical.ofDocument && canonical.documentVersion == version_)
        canonicalHash_ = hash(canonical.ofDocument());
    // The document's own bytes are hashed only if they come from the baseline's version, and only
    // once, since the result is cached; without that hash or a file rewriter, the file counts as
    // changed.
    if (!canonicalHash_ || !canonical.ofFile) return true;
    const std::optional<std::string> rewritten = canonical.ofFile(file);
    return !rewritten || hash(*rewritten) != *canonicalHash_;
}

// FNV-style mixing over 64-bit words with a final avalanche: fast on large
// files, and a chance change goes unnoticed once in 2^64.
std::uint64_t FileBaseline::hash(std::string_view bytes) {
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    // Seeding the first lane with the length keeps inputs of different sizes apart.
    std::uint64_t lanes[4] = {bytes.size(), 0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull};
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    auto mix = [&](std::uint64_t& lane, std::uint64_t word) {
        lane ^= word;
        lane *= multiplier;
        lane ^= lane >> 29;
    };
    // Each 32-byte block feeds one word to each lane; memcpy reads unaligned bytes in host byte
    // order.
    for (; left >= 32; data += 32, left -= 32) {
        for (int i = 0; i < 4; ++i) {
            std::uint64_t word;
            std::memcpy(&word, data + 8 * i, 8);
            mix(lanes[i], word);
        }
    }
    // Leftover bytes go round-robin from lane 0, the last word zero-padded and tagged with its
    // length in the top byte: a 20-byte tail feeds lanes 0, 1 and 2 with 8, 8 and 4 bytes.
    for (int i = 0; left > 0; ++i) {
        std::uint64_t word = 0;
        const std::size_t take = left < 8 ? left : 8;
        std::memcpy(&word, data, take);
        mix(lanes[i % 4], word ^ (take << 56));
        data += take;
        left -= take;
    }
    std::uint64_t result = lanes[0];
    for (int i = 1; i < 4; ++i) {
        result ^= lanes[i] + multiplier + (result << 6) + (result >> 2);
        result *= multiplier;
        result ^= result >> 31;
    }
    return result;
}

} // namespace Platform
