#pragma once

#include "RuzezeRev/Instant.h"

#include <optional>
#include <string>

namespace RuzezeRev {

// One milestone of the catalog; identified by its name.
struct Milestone {
    std::string name;
    std::optional<Instant> dueOn;
    bool isClosed = false;

    const std::string& id() const { return name; }
    friend bool operator==(const Milestone& a, const Milestone& b);
};

} // namespace RuzezeRev
