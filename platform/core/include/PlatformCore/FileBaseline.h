#pragma once

// What a document window last read from or wrote to its file, so that a save
// can tell whether another program changed the file since. It keeps the file's
// stamp, a hash of its bytes and, once known, a hash of the writer's bytes for
// the model the file held: a rewrite with the same bytes, or with the same
// model in another layout, is no change.
//
//   FileBaseline baseline = FileBaseline::ofRead(file, session.valueVersion());
//   ...
//   if (baseline.changedAt(path, canonical)) askTheUser();

#include "PlatformCore/FileStamp.h"
#include "PlatformCore/FileWrapper.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class FileBaseline {
public:
    // How the document type writes a model, for comparing models by their canonical bytes.
    struct Canonical {
        // The writer's bytes for the model that these file bytes hold; none when they do not read.
        std::function<std::optional<std::string>(const FileWrapper& file)> ofFile;
        // The writer's bytes for the document's current value, and that value's version.
        std::function<std::string()> ofDocument;
        std::uint64_t documentVersion = 0;
    };

    // The bytes just read (with the stamp the read took), or just written by the
    // document's writer, while the document held the value `version`.
    static FileBaseline ofRead(const FileWrapper& file, std::uint64_t version);
    static FileBaseline ofWrite(const FileStamp& stamp, std::string_view bytes, std::uint64_t version);
    // The same, for the value `version` (taken before the value that holds it was set).
    FileBaseline withVersion(std::uint64_t version) const {
        FileBaseline baseline = *this;
        baseline.version_ = version;
        return baseline;
    }

    // Whether the file at `path` no longer holds what was read or written. A file
    // that is gone is no change (the save writes it again); anything there that
    // cannot be read as the document is one. May learn the canonical hash of what
    // was read, when the document still holds that value.
    bool changedAt(const std::filesystem::path& path, const Canonical& canonical);

    static std::uint64_t hash(std::string_view bytes);

private:
    std::optional<FileStamp> stamp_;
    std::uint64_t bytesHash_ = 0;
    std::optional<std::uint64_t> canonicalHash_;
    std::uint64_t version_ = 0;
};

} // namespace Platform
