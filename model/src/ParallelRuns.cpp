#include "RuzezeRev/ParallelRuns.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace RuzezeRev {

namespace {

std::size_t usableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return static_cast<std::size_t>(CPU_COUNT(&cores));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

std::size_t ParallelRuns::runsFor(std::size_t count, std::size_t minimumPerRun, std::size_t maxRuns) {
    const std::size_t longest = std::min(maxRuns, count / std::max<std::size_t>(1, minimumPerRun));
    // Most lists are too short to split; they need not ask the system for its cores.
    if (longest < 2) return 1;
    return std::min(usableCores(), longest);
}

void ParallelRuns::run(std::size_t runs, const std::function<void(std::size_t)>& work) {
    std::vector<std::jthread> helpers;
    helpers.reserve(runs > 0 ? runs - 1 : 0);
    try {
        for (std::size_t i = 1; i < runs; ++i) helpers.emplace_back(work, i);
    } catch (const std::system_error&) {
        // No more threads to be had: the runs without one are done here.
    }
    for (std::size_t i = helpers.size() + 1; i < runs; ++i) work(i);
    if (runs > 0) work(0);
}

} // namespace RuzezeRev
