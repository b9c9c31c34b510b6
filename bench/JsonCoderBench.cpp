// Speed of reading and writing the `.issues` JSON form, and of comparing two models.
// `bench_json --peak-memory FILE [padded]` decodes FILE once and prints the process's peak
// resident memory against the file's size (a document file from `bench_preview --write-document`).
#include "DocumentGenerator.h"

#include <RuzezeRev/IssuesJSONCoder.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string_view>
#include <utility>

#include <sys/resource.h>

namespace {

using RuzezeRev::IssuesDocumentModel;
using RuzezeRev::IssuesJSONCoder;

// Generated once per size and shared by the benchmarks of that size.
const std::string& encodedDocument(std::size_t issues) {
    static std::map<std::size_t, std::string> cache;
    auto found = cache.find(issues);
    if (found == cache.end()) {
        std::string bytes = IssuesJSONCoder::encode(SnagwellBench::generateDocument(issues));
        bytes.reserve(bytes.size() + IssuesJSONCoder::readAhead); // as a file read for decodePadded
        found = cache.emplace(issues, std::move(bytes)).first;
    }
    return found->second;
}

// A warm process: the first reading pays for the memory that later ones reuse. Freeing the
// model is its holder's cost, not the reading's, so it happens while the clock is stopped.
template <IssuesDocumentModel (*decode)(const std::string&)>
void decodeBenchmark(benchmark::State& state) {
    const std::string& bytes = encodedDocument(static_cast<std::size_t>(state.range(0)));
    decode(bytes);
    IssuesDocumentModel model;
    for (auto _ : state) {
        model = decode(bytes);
        benchmark::DoNotOptimize(model);
        state.PauseTiming();
        model = IssuesDocumentModel();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

IssuesDocumentModel decodeView(const std::string& bytes) { return IssuesJSONCoder::decode(bytes); }

// Any bytes: the parser first copies them into a padded buffer of its own.
void BM_Decode(benchmark::State& state) { decodeBenchmark<decodeView>(state); }
// Bytes read with room after them, as the preview reads its file: no copy.
void BM_DecodePadded(benchmark::State& state) { decodeBenchmark<IssuesJSONCoder::decodePadded>(state); }

void BM_Encode(benchmark::State& state) {
    const IssuesDocumentModel model =
        IssuesJSONCoder::decode(encodedDocument(static_cast<std::size_t>(state.range(0))));
    std::size_t size = IssuesJSONCoder::encode(model).size();
    for (auto _ : state) {
        std::string bytes = IssuesJSONCoder::encode(model);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// Encoding again and again into one buffer, as a caller that keeps it does.
void BM_EncodeReused(benchmark::State& state) {
    const IssuesDocumentModel model =
        IssuesJSONCoder::decode(encodedDocument(static_cast<std::size_t>(state.range(0))));
    std::string bytes;
    IssuesJSONCoder::encode(model, bytes);
    for (auto _ : state) {
        IssuesJSONCoder::encode(model, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Two separately decoded copies, so that no text shares a buffer with its counterpart.
void BM_EqualModels(benchmark::State& state) {
    const std::string& bytes = encodedDocument(static_cast<std::size_t>(state.range(0)));
    const IssuesDocumentModel a = IssuesJSONCoder::decode(bytes);
    const IssuesDocumentModel b = IssuesJSONCoder::decode(bytes);
    for (auto _ : state) {
        bool equal = a == b;
        benchmark::DoNotOptimize(equal);
        if (!equal) state.SkipWithError("the two copies differ");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

} // namespace

// Large documents are read on several threads: the wall clock is what counts.
BENCHMARK(BM_Decode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodePadded)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Encode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeReused)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EqualModels)->Arg(10000)->Unit(benchmark::kMillisecond);

namespace {

int printPeakMemory(const char* path, bool padded) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    std::string bytes;
    if (size >= 0) {
        // Without room after the bytes, decode copies them; with it, decodePadded reads them in place.
        bytes.reserve(static_cast<std::size_t>(size) + (padded ? IssuesJSONCoder::readAhead : 0));
        bytes.resize(static_cast<std::size_t>(size));
        file.seekg(0);
        file.read(bytes.data(), size);
    }
    if (size < 0 || !file) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 1;
    }
    const IssuesDocumentModel model = padded ? IssuesJSONCoder::decodePadded(bytes) : IssuesJSONCoder::decode(bytes);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024;
    std::printf("%zu issues, file %.1f MB, peak resident %.1f MB: %.2f times the file (the file's bytes included)\n",
                model.issues.size(), static_cast<double>(bytes.size()) / 1e6, peak / 1e6,
                peak / static_cast<double>(bytes.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--peak-memory")
        return printPeakMemory(argv[2], argc == 4 && std::string_view(argv[3]) == "padded");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
