#pragma once

// What one document window offers the menu bar: its document's identity and
// three actions. Published as the window's focused value under `focusKey`.

#include "RuzezeRev/Uuid.h"

#include <functional>
#include <string_view>

namespace Snagwell {

struct DocumentCommandActions {
    static constexpr std::string_view focusKey = "documentCommands";

    RuzezeRev::Uuid documentID;
    std::function<void()> showProjectSettings;
    std::function<void()> exportMarkdown;
    std::function<void()> importMarkdown;

    // Identity only: two windows of one document offer the same commands.
    friend bool operator==(const DocumentCommandActions& a, const DocumentCommandActions& b) {
        return a.documentID == b.documentID;
    }
};

} // namespace Snagwell
