#pragma once

// What a launch of `snagwell` asks of the program already running for the user:
// to open files, named by absolute file:// URIs (which keep a name's bytes,
// UTF-8 or not), or, with none, a new untitled document. And whether this launch
// runs the program itself or hands its request over, decided on any bus.

#include <filesystem>
#include <string>
#include <vector>

namespace Snagwell {

struct LaunchRequest {
    std::vector<std::string> uris; // none: a new untitled document

    // The files of the command line, relative ones taken from `workingFolder`.
    static LaunchRequest forFiles(const std::vector<std::string>& files, const std::filesystem::path& workingFolder);
    // The local files that URIs name; a URI that names none is left out.
    static std::vector<std::filesystem::path> filesOf(const std::vector<std::string>& uris);

    // The bus between launches: a name that one program at a time may hold.
    struct Bus {
        virtual ~Bus() = default;
        virtual bool connected() = 0;
        virtual bool claimName() = 0;                            // true once this program holds it
        virtual bool handOver(const LaunchRequest& request) = 0; // true once the holder took it
    };
    enum class Role {
        alone,      // no bus, or the holder neither answers nor lets go: run as if no other program ran
        primary,    // this program holds the name and takes later launches' requests
        handedOver, // the running program took the request: this launch ends
    };
    Role decide(Bus& bus) const;
};

} // namespace Snagwell
