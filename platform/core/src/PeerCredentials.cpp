/*
 * Asks the kernel which user owns the process at the other end of a Unix socket.
 */
#include "PlatformCore/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

std::optional<uid_t> PeerCredentials::userOf(int socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // A negative descriptor, a failing call or a short answer gives no user.
    if (socket < 0 || ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials)
        return std::nullopt;
    // An unconnected socket reports no process.
    if (credentials.pid == 0) return std::nullopt;
    return credentials.uid;
}

// With no known user, the result never equals the effective uid, so it counts as a different user.
bool PeerCredentials::isSameUser(int socket) { return userOf(socket) == ::geteuid(); }

} // namespace Platform
