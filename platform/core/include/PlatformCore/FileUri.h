#pragma once

// file:// URIs for local paths, byte for byte: a name that is not UTF-8 keeps
// its bytes, percent-encoded.
//
//   FileUri::fromPath("/tmp/a b.issues")             // "file:///tmp/a%20b.issues"
//   FileUri::toPath("file://localhost/tmp/a%20b")    // "/tmp/a b"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::FileUri {

// The URI of an absolute path.
std::string fromPath(const std::filesystem::path& absolutePath);
// The local path a URI names: none for another scheme or host, a malformed
// escape, an encoded NUL or a relative path. A query or fragment is not part of it.
std::optional<std::filesystem::path> toPath(std::string_view uri);

} // namespace Platform::FileUri
