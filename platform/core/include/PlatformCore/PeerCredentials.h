#pragma once

// Who is at the other end of a connected local socket, as the kernel saw it
// when the connection was made: the widget host and the application talk only
// to processes of their own user.

#include <sys/types.h>

#include <optional>

namespace Platform {

struct PeerCredentials {
    // The peer's user; none when `socket` is not a connected local socket.
    static std::optional<uid_t> userOf(int socket);
    // Whether the peer runs as this process's effective user.
    static bool isSameUser(int socket);
};

} // namespace Platform
