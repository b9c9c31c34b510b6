// What a launch asks of the running program, and whether it runs or hands over.
#include "SnagwellCommandLine/LaunchRequest.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using Snagwell::LaunchRequest;
using Role = LaunchRequest::Role;

// Relative names are joined to the given working folder "/home/u/work", while absolute ones stay
// as they are. Spaces and raw bytes become percent escapes in the URI, so "a b.issues" turns into
// "a%20b.issues". filesOf turns each URI back into exactly the path it came from. A lone "-"
// counts as an ordinary file name in that folder.
TEST(LaunchRequest, FilesGoAsAbsoluteUrisThatKeepTheirBytes) {
    const LaunchRequest request =
        LaunchRequest::forFiles({"a b.issues", "/abs/x.issues", "sub/\xff\xfe.issues", "-"}, "/home/u/work");
    const std::vector<std::string> uris{"file:///home/u/work/a%20b.issues", "file:///abs/x.issues",
                                        "file:///home/u/work/sub/%FF%FE.issues", "file:///home/u/work/-"};
    EXPECT_EQ(request.uris, uris);
    const std::vector<std::filesystem::path> files{"/home/u/work/a b.issues", "/abs/x.issues",
                                                   "/home/u/work/sub/\xff\xfe.issues", "/home/u/work/-"};
    EXPECT_EQ(LaunchRequest::filesOf(request.uris), files);
    // What the desktop may send besides: another host or scheme names no file here.
    EXPECT_EQ(LaunchRequest::filesOf({"https://example.org/a.issues", "file://host/a.issues", "file:///b.issues"}),
              std::vector<std::filesystem::path>{"/b.issues"});
    // An empty list of files yields an empty list of URIs, even with a working folder given.
    EXPECT_TRUE(LaunchRequest::forFiles({}, "/home").uris.empty());
}

// A bus that answers from a script and records what was asked.
struct ScriptedBus final : LaunchRequest::Bus {
    bool isConnected = true;
    std::deque<bool> claims;
    bool takes = false;
    std::vector<std::string> asked;
    bool connected() override { return isConnected; }
    bool claimName() override {
        asked.push_back("claim");
        const bool claimed = !claims.empty() && claims.front();
        if (!claims.empty()) claims.pop_front();
        return claimed;
    }
    bool handOver(const LaunchRequest&) override {
        asked.push_back("hand over");
        return takes;
    }
};

// One case per path through decide, with the bus answers each case scripts and the calls it
// expects.
TEST(LaunchRequest, RunsAloneWithoutABusAndHandsOverToARunningProgram) {
    struct Case {
        const char* name;
        bool connected;
        std::deque<bool> claims;
        bool takes;
        Role role;
        std::vector<std::string> asked;
    };
    // In "it quit meanwhile" the first claim fails and the hand-over is refused, but a second
    // claim then succeeds, so the role is primary. "It does not answer" fails that second claim
    // too and ends alone. Without a connection nothing at all is asked.
    const Case cases[] = {
        {"no session bus", false, {}, false, Role::alone, {}},
        {"first program", true, {true}, false, Role::primary, {"claim"}},
        {"a program runs", true, {false}, true, Role::handedOver, {"claim", "hand over"}},
        {"it quit meanwhile", true, {false, true}, false, Role::primary, {"claim", "hand over", "claim"}},
        {"it does not answer", true, {false, false}, false, Role::alone, {"claim", "hand over", "claim"}},
    };
    // Each case gets a fresh ScriptedBus and a default LaunchRequest, so no answers carry over
    // between cases.
    for (const Case& c : cases) {
        ScriptedBus bus;
        bus.isConnected = c.connected;
        bus.claims = c.claims;
        bus.takes = c.takes;
        EXPECT_EQ(LaunchRequest{}.decide(bus), c.role) << c.name;
        EXPECT_EQ(bus.asked, c.asked) << c.name;
    }
}

} // namespace
