#pragma once

// How much memory a document's undo history may keep: as much as the document
// itself holds, and never less than a floor that fits thousands of ordinary
// edits. When the steps hold more, the oldest go, down to three quarters of the
// budget so that trimming is rare; the newest step always stays, so the last
// change (a reload of a whole document included) can always be undone.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Platform {

struct UndoBudget {
    static constexpr std::size_t minimumBytes = std::size_t{64} << 20;

    static std::size_t forDocument(std::size_t documentBytes) { return std::max(minimumBytes, documentBytes); }

    // How many of the oldest steps to drop; `stepBytes` holds each step's size, oldest first.
    static std::size_t oldestToDrop(const std::vector<std::size_t>& stepBytes, std::size_t budget) {
        std::size_t total = 0;
        for (std::size_t bytes : stepBytes) total += bytes;
        if (total <= budget) return 0;
        const std::size_t target = budget / 4 * 3;
        std::size_t dropped = 0;
        while (dropped + 1 < stepBytes.size() && total > target) total -= stepBytes[dropped++];
        return dropped;
    }
};

} // namespace Platform
