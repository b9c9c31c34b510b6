#pragma once

#include "RuzezeRev/Instant.h"
#include "RuzezeRev/Uuid.h"

#include <string>

namespace RuzezeRev {

// One entry of an issue's discussion; identified by `id`.
struct Comment {
    Uuid id;
    std::string author;
    Instant createdAt;
    std::string body;

    friend bool operator==(const Comment& a, const Comment& b);
};

} // namespace RuzezeRev
