/*
 * The plain-text type, built once on the first call and then shared.
 */
#include "PlatformCore/ContentType.h"

namespace Platform {

const ContentType& ContentType::plainText() {
    static const ContentType type{"public.plain-text", "Plain Text", "text/plain", {"txt", "text"}};
    return type;
}

} // namespace Platform
