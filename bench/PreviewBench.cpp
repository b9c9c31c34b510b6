// The preview page of generated documents: rendering alone, and the whole provider call from a file.
// `bench_preview --write-document COUNT PATH` writes a generated document for timing the peekstone program.
#include "DocumentGenerator.h"

#include <Peekstone/PreviewProvider.h>
#include <RuzezeRev/IssuesJSONCoder.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Generating 100,000 issues takes a while; each size is built once per run.
const RuzezeRev::IssuesDocumentModel& documentOf(std::size_t issueCount) {
    // Each issue count maps to one generated document. The returned references stay valid as more
    // sizes are added, because map nodes never move.
    static std::map<std::size_t, RuzezeRev::IssuesDocumentModel> documents;
    auto found = documents.find(issueCount);
    if (found == documents.end())
        found = documents.emplace(issueCount, SnagwellBench::generateDocument(issueCount)).first;
    return found->second;
}

// Encodes the document as JSON and writes it in binary, replacing any earlier content of the file.
bool writeDocument(std::size_t issueCount, const std::filesystem::path& path) {
    const std::string bytes = RuzezeRev::IssuesJSONCoder::encode(documentOf(issueCount));
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // False if the file could not be opened or the write failed, since either leaves the stream in
    // a failed state.
    return static_cast<bool>(stream);
}

// Times `renderPreviewPage` alone on a cached model, without any file reading or decoding.
void BM_RenderPage(benchmark::State& state) {
    const auto& model = documentOf(static_cast<std::size_t>(state.range(0)));
    std::size_t pageBytes = 0;
    for (auto _ : state) {
        std::string page = Peekstone::PreviewProvider::renderPreviewPage(model);
        pageBytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["page_bytes"] = static_cast<double>(pageBytes);
    // Page size divided by the issue count. For example, 4,000,000 page bytes for 1,000 issues
    // gives 4,000.
    state.counters["bytes_per_issue"] = static_cast<double>(pageBytes) / static_cast<double>(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pageBytes));
}

void BM_ProvidePreviewFromFile(benchmark::State& state) {
    const auto issueCount = static_cast<std::size_t>(state.range(0));
    // The process id and the issue count in the name keep simultaneous runs and different sizes
    // from sharing one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("bench-preview-" + std::to_string(::getpid()) + "-" + std::to_string(issueCount) + ".issues");
    // The file is written once, outside the timed loop. Each iteration then times `providePreview`
    // reading and rendering that same file.
    if (!writeDocument(issueCount, file)) {
        state.SkipWithError("cannot write the document file");
        // Returns before the timed loop; no file is left to remove.
        return;
    }
    const Peekstone::PreviewProvider provider;
    std::size_t pageBytes = 0;
    for (auto _ : state) {
        const Peekstone::PreviewReply reply = provider.providePreview({file});
        std::string page = reply.data();
        pageBytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    // Read before the file is removed below.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
    state.counters["page_bytes"] = static_cast<double>(pageBytes);
    // Removes the temporary file once timing is done.
    std::filesystem::remove(file);
}

} // namespace

// The wall clock, as the preview's host sees it.
BENCHMARK(BM_RenderPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProvidePreviewFromFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// `--write-document` is handled before `benchmark::Initialize`, so its arguments never reach the
// benchmark's flag parser.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write-document") {
        // Text that is not a number gives a count of 0.
        const auto issueCount = static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10));
        if (writeDocument(issueCount, argv[3])) return 0;
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Any argument the benchmark library did not take is reported, and the program exits with 1
    // without running anything.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
