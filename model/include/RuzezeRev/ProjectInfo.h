#pragma once

#include "RuzezeRev/Uuid.h"

#include <string>

namespace RuzezeRev {

// The identity of the project a document belongs to.
struct ProjectInfo {
    Uuid id;
    std::string name;
    std::string summary;

    friend bool operator==(const ProjectInfo& a, const ProjectInfo& b);
};

} // namespace RuzezeRev
