#pragma once

#include <cstddef>
#include <functional>

namespace RuzezeRev {

// Work on a long list split into runs of consecutive items, one run per usable core.
class ParallelRuns {
public:
    // How many runs `count` items make: at most one per usable core and `maxRuns`, each of at
    // least `minimumPerRun` items; 1 when the list is too short to split.
    static std::size_t runsFor(std::size_t count, std::size_t minimumPerRun, std::size_t maxRuns = 8);

    // The first item of run `run` of `runs` over `count` items (`runs` gives the end of the last).
    static std::size_t begin(std::size_t run, std::size_t runs, std::size_t count) { return count * run / runs; }

    // Calls `work(run)` for every run: run 0 on the calling thread, every other one on a thread
    // of its own (on the calling thread when no more threads can be had), and returns when all
    // are done. `work` must not throw: a run keeps its own failure for the caller to look at.
    static void run(std::size_t runs, const std::function<void(std::size_t)>& work);
};

} // namespace RuzezeRev
