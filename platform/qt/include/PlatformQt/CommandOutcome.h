#pragma once

// For tests, whose scripted dialogs and panels answer at once: catches what an
// asynchronous document command reports when done.
//
//   Platform::CommandOutcome saved;
//   controller.save(*window, saved);
//   QVERIFY(saved.succeeded());

#include "PlatformQt/DocumentController.h"

#include <memory>
#include <optional>

namespace Platform {

class CommandOutcome {
public:
    operator DocumentController::Done() const {
        return [value = value_](bool ok) { *value = ok; };
    }
    bool succeeded() const { return *value_ == true; }
    // Done, and it failed or was cancelled (not: still waiting).
    bool failed() const { return *value_ == false; }

private:
    std::shared_ptr<std::optional<bool>> value_ = std::make_shared<std::optional<bool>>();
};

} // namespace Platform
