// Speed of reading and writing the `.issues` JSON form, and of comparing two models, beside
// simdjson's own On-Demand walk of the same text as the yardstick of the reading.
// `bench_json --peak-memory FILE [padded]` decodes FILE once and prints the process's peak
// resident memory against the file's size (a document file from `bench_preview --write-document`),
// then what stays resident once the model and the bytes are dropped.
#include "DocumentGenerator.h"

#include <PlatformCore/FreedMemory.h>
#include <RuzezeRev/IssuesJSONCoder.h>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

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

// The yardstick: simdjson's On-Demand API walking the same text and touching every value
// (keys and strings unescaped, numbers parsed), with one parser kept warm across runs.
namespace od = simdjson::ondemand;

std::size_t walk(od::value value) {
    switch (value.type().value()) {
    case od::json_type::object: {
        std::size_t sum = 0;
        for (auto field : value.get_object()) {
            sum += field.unescaped_key().value().size();
            sum += walk(field.value());
        }
        return sum;
    }
    case od::json_type::array: {
        std::size_t sum = 0;
        for (auto item : value.get_array()) sum += walk(item.value());
        return sum;
    }
    case od::json_type::string: return value.get_string().value().size();
    case od::json_type::number: return static_cast<std::size_t>(value.get_double().value() != 0);
    case od::json_type::boolean: return static_cast<std::size_t>(value.get_bool().value());
    case od::json_type::null: return static_cast<std::size_t>(value.is_null().value());
    }
    return 0;
}

void BM_ReferenceOnDemandWalk(benchmark::State& state) {
    const std::string& bytes = encodedDocument(static_cast<std::size_t>(state.range(0)));
    od::parser parser;
    // Warm, as the reading's benchmark is: the first walk pays for the parser's buffers.
    benchmark::DoNotOptimize(
        walk(parser.iterate(bytes.data(), bytes.size(), bytes.capacity()).value().get_value().value()));
    for (auto _ : state) {
        od::document document = parser.iterate(bytes.data(), bytes.size(), bytes.capacity()).value();
        benchmark::DoNotOptimize(walk(document.get_value().value()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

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

BENCHMARK(BM_Decode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodePadded)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferenceOnDemandWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Encode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeReused)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EqualModels)->Arg(10000)->Unit(benchmark::kMillisecond);

namespace {

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    double total = 0;
    double resident = 0;
    statm >> total >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

int printPeakMemory(const char* path, bool padded) {
    const double before = residentBytes();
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
    auto model = std::make_unique<IssuesDocumentModel>(padded ? IssuesJSONCoder::decodePadded(bytes)
                                                              : IssuesJSONCoder::decode(bytes));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024;
    const double fileSize = static_cast<double>(bytes.size());
    std::printf("%zu issues, file %.1f MB, peak resident %.1f MB: %.2f times the file (the file's bytes included)\n",
                model->issues.size(), fileSize / 1e6, peak / 1e6, peak / fileSize);
    model.reset();
    std::string().swap(bytes);
    const double kept = residentBytes() - before;
    std::printf("kept after dropping the model and the bytes: %.1f MB (%.2f times the file)\n", kept / 1e6,
                kept / fileSize);
    // The programs hand the freed heap back to the system once they drop a document.
    Platform::returnFreedMemory();
    const double trimmed = residentBytes() - before;
    std::printf("kept once the C library's heap is trimmed: %.1f MB (%.2f times the file)\n", trimmed / 1e6,
                trimmed / fileSize);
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
