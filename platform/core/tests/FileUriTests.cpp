/*
 * Checks that fromPath escapes any byte of a path into a URI that toPath turns back into the same
 * path. toPath accepts only file URIs whose host is empty or localhost in any case, drops a query
 * and fragment, and refuses bad escapes and an escaped NUL.
 */
#include "PlatformCore/FileUri.h"

#include <gtest/gtest.h>

namespace {

using Platform::FileUri::fromPath;
using Platform::FileUri::toPath;

TEST(FileUri, PathsSurviveTheRoundTripByteForByte) {
    const std::filesystem::path paths[] = {"/tmp/a b.issues", "/tmp/\xff\xfe.issues", "/tmp/%25#?.issues",
                                           "/tmp/Caf\xc3\xa9/x.issues", "/"};
    for (const auto& path : paths) {
        const std::string uri = fromPath(path);
        // Any other byte, including space, '#', '?' and bytes above 127, must appear as a percent
        // escape.
        EXPECT_EQ(uri.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~/:%"),
                  std::string::npos)
            << uri;
        EXPECT_EQ(toPath(uri), std::optional(path)) << uri;
    }
    EXPECT_EQ(fromPath("/tmp/\xff\xfe"), "file:///tmp/%FF%FE");
}

TEST(FileUri, OnlyLocalFileUrisNamePaths) {
    struct Case {
        const char* uri;
        std::optional<std::filesystem::path> path;
    };
    const Case cases[] = {
        {"file:///tmp/x", "/tmp/x"},
        {"FILE://localhost/tmp/x", "/tmp/x"},
        {"file://LocalHost/tmp/%c3%a9", "/tmp/\xc3\xa9"},
        {"file:///tmp/x?query#part", "/tmp/x"},
        {"file://otherhost/tmp/x", std::nullopt},
        {"http://localhost/tmp/x", std::nullopt},
        {"file:tmp/x", std::nullopt},
        {"file://", std::nullopt},
        {"file:///tmp/%zz", std::nullopt},
        {"file:///tmp/%4", std::nullopt},
        {"file:///tmp/%", std::nullopt},
        {"file:///tmp/a%00b", std::nullopt},
        {"/tmp/x", std::nullopt},
    };
    // A missing scheme or host part, a foreign host or scheme, and a short or non-hex escape all
    // give nullopt.
    for (const Case& c : cases) EXPECT_EQ(toPath(c.uri), c.path) << c.uri;
}

} // namespace
