// Renders preview pages in a real browser engine (headless Chromium) and reads back the DOM and
// the computed colours of both colour schemes.
#include "Peekstone/PreviewProvider.h"
#include "ProcessRunner.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using Peekstone::PreviewProvider;
using PeekstoneTests::runProcess;
using PeekstoneTests::writeFile;
using TestSupport::TempFolder;

namespace {

// Fixture folder holding the .issues documents the pages are made from, set by the build.
const std::filesystem::path dataFolder = SNAGWELL_TEST_DATA;
// Browser binary the tests launch; when it is absent, SetUp skips every test of the suite.
const std::filesystem::path chromium = "/usr/bin/chromium";

// Appended to the page: writes what the engine made of it into a <pre id="result">, one key=value a line.
constexpr std::string_view probeScript = R"(<script>
const out = [];
const q = s => document.querySelector(s);
const css = (s, p) => getComputedStyle(q(s)).getPropertyValue(p).trim();
const texts = s => [...document.querySelectorAll(s)].map(e => e.textContent).join('|');
out.push('dark=' + matchMedia('(prefers-color-scheme: dark)').matches);
out.push('title=' + q('h1').textContent);
out.push('summary=' + q('p.project-summary').textContent);
out.push('injected=' + document.querySelectorAll('b, script').length);
out.push('cards=' + document.querySelectorAll('div.issue').length);
out.push('numbers=' + texts('div.issue .num'));
out.push('titles=' + texts('div.issue .title'));
out.push('badges=' + texts('.badge'));
out.push('headings=' + texts('h2.section'));
out.push('excerpts=' + document.querySelectorAll('div.issue .meta').length);
out.push('body.background=' + css('body', 'background-color'));
out.push('body.color=' + css('body', 'color'));
out.push('card.background=' + css('.issue', 'background-color'));
out.push('card.border=' + css('.issue', 'border-top-color'));
out.push('num.color=' + css('.num', 'color'));
out.push('section.color=' + css('h2.section', 'color'));
out.push('section.transform=' + css('h2.section', 'text-transform'));
out.push('meta.color=' + css('.meta', 'color'));
for (const word of ['bug', 'feature', 'task', 'question', 'low', 'high', 'critical'])
  out.push(word + '=' + css('.badge.' + word, 'background-color') + ' on ' + css('.badge.' + word, 'color'));
const pre = document.createElement('pre');
pre.id = 'result';
pre.textContent = out.join('\n');
document.body.appendChild(pre);
</script>)";

std::string unescapeText(std::string text) {
    // Reverses the references a browser's HTML serialisation writes into text content; "&amp;" is
    // replaced last so that a serialised "&amp;lt;" becomes "&lt;" and is not decoded a second
    // time into "<".
    const std::pair<std::string_view, std::string_view> references[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", "\u00a0"}, {"&amp;", "&"}};
    // Each search resumes one byte past the replacement, so the "&" left by replacing "&amp;" in
    // "&amp;amp;" is not matched again: the result is "&amp;", not "&".
    for (const auto& [reference, character] : references)
        for (std::size_t at = text.find(reference); at != std::string::npos; at = text.find(reference, at + 1))
            text.replace(at, reference.size(), character);
    return text;
}

// Pulls the key=value lines out of the probe's <pre id="result"> in the dumped DOM; an empty map
// means the probe's output was not found.
std::map<std::string, std::string> parseProbe(const std::string& dom) {
    std::map<std::string, std::string> values;
    const std::string open = "<pre id=\"result\">";
    const std::size_t start = dom.find(open);
    // When start is npos the search from npos also gives npos, so the single check below covers
    // both misses.
    const std::size_t end = dom.find("</pre>", start);
    if (start == std::string::npos || end == std::string::npos) return values;
    std::istringstream lines(unescapeText(dom.substr(start + open.size(), end - start - open.size())));
    for (std::string line; std::getline(lines, line);)
        if (const auto equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    return values;
}

// Loads the preview of a fixture, with the probe, and returns what the probe reported.
std::map<std::string, std::string> renderInBrowser(const std::string& fixture, bool dark) {
    // The page and the browser profile go into a temporary folder of their own.
    TempFolder folder("peekstone-test");
    std::string page = PreviewProvider{}.providePreview({dataFolder / (fixture + ".issues")}).data();
    // The probe goes just before the last "\n</body>", so it runs after the whole page has been
    // parsed and can query every element.
    const std::size_t bodyEnd = page.rfind("\n</body>");
    EXPECT_NE(bodyEnd, std::string::npos);
    page.insert(bodyEnd, probeScript);
    const std::filesystem::path file = folder.path() / "page.html";
    writeFile(file, page);
    // A fresh, empty profile folder keeps the browser from using any existing user profile or its
    // state.
    std::filesystem::create_directory(folder.path() / "profile");

    // The flags run the browser without a window and turn off background networking, component
    // updates and sync, so the run depends only on the local file.
    std::vector<std::string> argv{chromium.string(),
                                  "--headless",
                                  "--no-sandbox",
                                  "--disable-gpu",
                                  "--disable-quic",
                                  "--no-first-run",
                                  "--disable-background-networking",
                                  "--disable-component-update",
                                  "--disable-sync",
                                  "--user-data-dir=" + (folder.path() / "profile").string()};
    // Blink's preferred scheme: 0 is dark, 1 is light; set both ways so that the desktop theme does not leak in.
    argv.push_back(dark ? "--blink-settings=preferredColorScheme=0" : "--blink-settings=preferredColorScheme=1");
    // --dump-dom prints the serialised DOM to standard output once the page has loaded; that is
    // where the probe's <pre> is read back from.
    argv.push_back("--dump-dom");
    argv.push_back("file://" + file.string());
    // Two minutes allow for a slow browser start; a timeout or a non-zero exit is reported, but
    // the output is still parsed.
    const auto result = runProcess(argv, std::chrono::seconds(120));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    auto values = parseProbe(result.standardOutput);
    // When the probe's result is missing, the whole dump and standard error are shown to explain
    // why.
    EXPECT_FALSE(values.empty()) << "no probe result in the DOM:\n" << result.standardOutput << result.standardError;
    return values;
}

// One parameter of the suite: the expected computed colours of a scheme and whether the browser is
// told to prefer dark; sub is the expected colour of issue numbers, section headings and excerpts
// alike.
struct Scheme {
    const char* name;
    bool dark;
    std::string background, text, card, sub, border;
};

// Makes gtest show a parameter by its scheme name instead of a byte dump of the struct.
void PrintTo(const Scheme& scheme, std::ostream* os) { *os << scheme.name; }

class BrowserScheme : public testing::TestWithParam<Scheme> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(chromium)) GTEST_SKIP() << chromium << " is not installed";
    }
};

} // namespace

// Renders the cards fixture once per scheme and checks both what the page contains and the colours
// the engine computed for it.
TEST_P(BrowserScheme, CardsBadgesAndHeadingsCarryTheSchemesColours) {
    const Scheme& scheme = GetParam();
    auto values = renderInBrowser("cards", scheme.dark);

    // Confirms the browser really applied the requested scheme before any colour is compared.
    EXPECT_EQ(values["dark"], scheme.dark ? "true" : "false");
    // Escaped texts come out as the literal characters, and nothing in them became markup.
    EXPECT_EQ(values["title"], "Tom & Jerry's <Tracker> \"v2\"");
    EXPECT_EQ(values["summary"], "Bugs & \"features\" <b>now</b> it's");
    EXPECT_EQ(values["injected"], "1"); // only the probe's own script
    EXPECT_EQ(values["cards"], "5");
    EXPECT_EQ(values["numbers"], "#007|#012|#1234|#003|#045");
    // Titles are joined with '|' in document order; the literal "<b>" shows that markup in a title
    // stays text.
    EXPECT_EQ(values["titles"], "Crash when saving \"draft\" <b>|Untitled|Why?|Old thing|it's done & dusted");
    EXPECT_EQ(values["badges"], "Bug|High|Feature|Question|Critical|Task|Low|Bug");
    // The counts in the headings match the five cards split into three and two.
    EXPECT_EQ(values["headings"], "Open (3)|Resolved (2)");
    // Only three of the five cards have a .meta excerpt element.
    EXPECT_EQ(values["excerpts"], "3");

    // The probe reads the first element matching each selector, so these colours come from the
    // first card, number, heading and excerpt.
    EXPECT_EQ(values["body.background"], scheme.background);
    EXPECT_EQ(values["body.color"], scheme.text);
    EXPECT_EQ(values["card.background"], scheme.card);
    EXPECT_EQ(values["card.border"], scheme.border);
    EXPECT_EQ(values["num.color"], scheme.sub);
    EXPECT_EQ(values["section.color"], scheme.sub);
    EXPECT_EQ(values["meta.color"], scheme.sub);
    EXPECT_EQ(values["section.transform"], "uppercase");

    // The badges keep their own colours in both schemes.
    EXPECT_EQ(values["bug"], "rgb(253, 232, 232) on rgb(192, 57, 43)");
    EXPECT_EQ(values["feature"], "rgb(232, 244, 253) on rgb(36, 113, 163)");
    EXPECT_EQ(values["task"], "rgb(240, 240, 240) on rgb(85, 85, 85)");
    EXPECT_EQ(values["question"], "rgb(254, 249, 231) on rgb(214, 137, 16)");
    EXPECT_EQ(values["low"], "rgb(234, 250, 241) on rgb(30, 132, 73)");
    EXPECT_EQ(values["high"], "rgb(253, 232, 232) on rgb(192, 57, 43)");
    EXPECT_EQ(values["critical"], "rgb(192, 57, 43) on rgb(255, 255, 255)");
}

// The name generator makes the instantiated tests end in /light and /dark.
INSTANTIATE_TEST_SUITE_P(Schemes, BrowserScheme,
                         testing::Values(Scheme{"light", false, "rgb(246, 246, 246)", "rgb(28, 28, 30)",
                                                "rgb(255, 255, 255)", "rgb(142, 142, 147)", "rgb(229, 229, 234)"},
                                         Scheme{"dark", true, "rgb(28, 28, 30)", "rgb(245, 245, 247)",
                                                "rgb(44, 44, 46)", "rgb(99, 99, 102)", "rgb(58, 58, 60)"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
