#pragma once

// A DialogPresenter for tests: records every request and answers at once (also
// when opened) with the queued button titles in order (no answer queued: the
// dialog is closed, which picks its cancel button).

#include "PlatformQt/DialogPresenter.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

class ScriptedDialogPresenter final : public DialogPresenter {
public:
    void answer(std::string buttonTitle) { answers_.push_back(std::move(buttonTitle)); }
    // Runs when a dialog is asked, before it is answered: what the user might do meanwhile.
    void whenAsked(std::function<void(const DialogRequest&)> action) { whenAsked_ = std::move(action); }
    void open(QWidget* parent, const DialogRequest& request, const QObject* receiver, Finished finished) override;

    const std::vector<DialogRequest>& requests() const { return requests_; }
    void clear() {
        requests_.clear();
        answers_.clear();
        whenAsked_ = {};
    }

private:
    int next(const DialogRequest& request);

    std::deque<std::string> answers_;
    std::vector<DialogRequest> requests_;
    std::function<void(const DialogRequest&)> whenAsked_;
};

} // namespace Platform
