#pragma once

// A file type as the file panels and the document machinery see it: an
// identifier, a name for people, a MIME type and file-name extensions.

#include <string>
#include <vector>

namespace Platform {

struct ContentType {
    std::string identifier;
    std::string description;
    std::string mimeType;
    std::vector<std::string> filenameExtensions; // without the dot, preferred first

    static const ContentType& plainText();

    friend bool operator==(const ContentType&, const ContentType&) = default;
};

} // namespace Platform
