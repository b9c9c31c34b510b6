#pragma once

#include "RuzezeRev/Instant.h"
#include "RuzezeRev/RemoteProvider.h"
#include "RuzezeRev/Url.h"

#include <optional>
#include <string>

namespace RuzezeRev {

// A link to the matching item of a remote tracker; stored and shown, never synchronised.
struct RemoteLink {
    RemoteProvider provider = RemoteProvider::github();
    std::string identifier;
    std::optional<Url> url;
    std::optional<Instant> lastSyncedAt;
    std::optional<Instant> remoteUpdatedAt;

    friend bool operator==(const RemoteLink& a, const RemoteLink& b);
};

} // namespace RuzezeRev
