/*
 * Turns command-line file names into file URIs and URIs back into local paths, and decides on a
 * bus whether this launch runs the program or hands its request over.
 */
#include "SnagwellCommandLine/LaunchRequest.h"

#include "PlatformCore/FileUri.h"

namespace Snagwell {

LaunchRequest LaunchRequest::forFiles(const std::vector<std::string>& files,
                                      const std::filesystem::path& workingFolder) {
    LaunchRequest request;
    for (const std::string& file : files) {
        const std::filesystem::path path(file);
        // A relative name is joined to the working folder first, e.g. notes.issues in /home/u
        // becomes /home/u/notes.issues before it is converted.
        request.uris.push_back(Platform::FileUri::fromPath(path.is_absolute() ? path : workingFolder / path));
    }
    return request;
}

std::vector<std::filesystem::path> LaunchRequest::filesOf(const std::vector<std::string>& uris) {
    std::vector<std::filesystem::path> files;
    for (const std::string& uri : uris)
        if (std::optional<std::filesystem::path> path = Platform::FileUri::toPath(uri)) files.push_back(*path);
    return files;
}

LaunchRequest::Role LaunchRequest::decide(Bus& bus) const {
    if (!bus.connected()) return Role::alone;
    if (bus.claimName()) return Role::primary;
    // This launch tries to hand the request over only when someone else holds the name.
    if (bus.handOver(*this)) return Role::handedOver;
    // The holder may have quit between the two steps.
    return bus.claimName() ? Role::primary : Role::alone;
}

} // namespace Snagwell
