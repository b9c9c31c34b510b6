// Speed of the Markdown export and of the legacy Markdown import, and the import's
// linear growth on one huge issue body.
#include "DocumentGenerator.h"

#include <RuzezeRev/IssuesMarkdownSerializer.h>
#include <RuzezeRev/LegacyMarkdownImporter.h>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

using RuzezeRev::IssuesDocumentModel;
using RuzezeRev::IssuesMarkdownSerializer;
using RuzezeRev::LegacyMarkdownImporter;

// Generated once per size and shared by the benchmarks of that size.
const IssuesDocumentModel& generated(std::size_t issues) {
    // Models are cached by issue count for the whole run, so each benchmark of one size reuses one
    // generated document. The reference stays valid after later sizes are added because `std::map`
    // never moves its existing nodes.
    static std::map<std::size_t, IssuesDocumentModel> cache;
    auto found = cache.find(issues);
    // `generateDocument` runs only when this size is missing, so at most once per size per run.
    if (found == cache.end()) found = cache.emplace(issues, SnagwellBench::generateDocument(issues)).first;
    return found->second;
}

// Times only `exportMarkdown` on the cached model. Generating the model happens in `generated`,
// outside the timed loop.
void BM_Export(benchmark::State& state) {
    const IssuesDocumentModel& model = generated(static_cast<std::size_t>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = IssuesMarkdownSerializer::exportMarkdown(model);
        // Only the last export's length is kept; it feeds the throughput and the "bytes" counter
        // below.
        size = text.size();
        // Keeps the compiler from dropping the export as an unused result.
        benchmark::DoNotOptimize(text);
    }
    // Every iteration is counted at the last export's size. For example, 40 iterations of a
    // 3,000,000-byte export report 120,000,000 bytes processed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_Import(benchmark::State& state) {
    // The input is the export of the same generated document, built once before the loop, so the
    // timing covers only the import.
    const std::string text =
        IssuesMarkdownSerializer::exportMarkdown(generated(static_cast<std::size_t>(state.range(0))));
    // One importer serves every iteration.
    const LegacyMarkdownImporter importer;
    for (auto _ : state) {
        IssuesDocumentModel model = importer.importDocument(text);
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

// One issue whose body holds about `bytes` of description, steps and comments.
std::string hugeBodyLog(std::size_t bytes) {
    // A single issue under an "## Open" section, with its heading, type, status and labels, and a
    // description heading after which the body grows.
    std::string text = "## Open\n\n### #001 \xE2\x80\x94 One huge issue\n\n- **Type:** Bug\n- **Status:** Open\n"
                       "- **Labels:** a, b, c\n\n**Description**\n\n";
    const std::string line = "Der Speicherdialog friert ein, wenn die Datei \xC3\xBC"
                             "ber 2 GB gro\xC3\x9F ist \xE2\x80\x94 "
                             "siehe Protokoll.";
    // The body is split into thirds of the target: description lines until a third, numbered steps
    // until two thirds, comment bullets until `bytes`. For `1 << 20` = 1,048,576, the first two
    // limits are 349,525 and 699,050. Each loop stops only after the append that reaches its
    // limit, so every part can run past its limit by up to one appended chunk.
    const std::size_t third = bytes / 3;
    while (text.size() < third) text.append(line).append("\n");
    text.append("\n**Steps to reproduce**\n\n");
    // Steps are numbered from 1, and each one carries an indented second line.
    for (std::size_t step = 1; text.size() < 2 * third; ++step)
        text.append(std::to_string(step)).append(". ").append(line).append("\n   continued on a second line\n");
    text.append("\n**Comments**\n\n");
    // Each comment is a bullet with author and date, followed by a second line indented by two
    // spaces.
    while (text.size() < bytes)
        text.append("- **qa** (2024-01-02): ").append(line).append("\n  ").append(line).append("\n");
    return text;
}

// One issue whose body is a single line without any line feed.
std::string longLineLog(std::size_t bytes) {
    // After the heading there is no field block and no line feed, so the whole body is one line.
    std::string text = "## Open\n\n### #001 \xE2\x80\x94 One long line\n\n";
    // Each piece mixes bold, a dash, strikethrough, a number followed by a dot, and multi-byte
    // UTF-8. Inline markers therefore recur all along the line.
    const std::string piece = "plain **bold** - ~~x~~ 12. \xC3\xA9t\xC3\xA9 \xE2\x80\x94 ";
    while (text.size() < bytes) text.append(piece);
    return text;
}

// The generator is a template argument, so each builder gets its own benchmark function, named
// through `Name` at registration.
template <std::string (*Make)(std::size_t)>
void BM_ImportOneIssue(benchmark::State& state) {
    // The input text is built once per argument, before the timed loop.
    const std::string text = Make(static_cast<std::size_t>(state.range(0)));
    const LegacyMarkdownImporter importer;
    for (auto _ : state) {
        IssuesDocumentModel model = importer.importDocument(text);
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

// The arguments are issue counts for the generated document.
BENCHMARK(BM_Export)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
// The arguments here are target sizes in bytes: 1 MiB and 10 MiB of body text.
BENCHMARK(BM_ImportOneIssue<hugeBodyLog>)
    ->Name("BM_ImportHugeBody")
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOneIssue<longLineLog>)
    ->Name("BM_ImportLongLine")
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);

// Supplies `main`, which parses the benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
