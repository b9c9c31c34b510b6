// Speed of reading and writing the `.issues` JSON form, and of comparing two models.
#include "DocumentGenerator.h"

#include <RuzezeRev/IssuesJSONCoder.h>

#include <benchmark/benchmark.h>

#include <map>

namespace {

using RuzezeRev::IssuesDocumentModel;
using RuzezeRev::IssuesJSONCoder;

// Generated once per size and shared by the benchmarks of that size.
const std::string& encodedDocument(std::size_t issues) {
    static std::map<std::size_t, std::string> cache;
    auto found = cache.find(issues);
    if (found == cache.end())
        found = cache.emplace(issues, IssuesJSONCoder::encode(SnagwellBench::generateDocument(issues))).first;
    return found->second;
}

void BM_Decode(benchmark::State& state) {
    const std::string& bytes = encodedDocument(static_cast<std::size_t>(state.range(0)));
    // A warm process: the first reading pays for the memory that later ones reuse.
    IssuesJSONCoder::decode(bytes);
    for (auto _ : state) {
        IssuesDocumentModel model = IssuesJSONCoder::decode(bytes);
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_Encode(benchmark::State& state) {
    const IssuesDocumentModel model = IssuesJSONCoder::decode(encodedDocument(static_cast<std::size_t>(state.range(0))));
    std::size_t size = IssuesJSONCoder::encode(model).size();
    for (auto _ : state) {
        std::string bytes = IssuesJSONCoder::encode(model);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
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

BENCHMARK(BM_Decode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EqualModels)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
