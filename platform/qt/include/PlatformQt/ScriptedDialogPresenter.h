#pragma once

// A DialogPresenter for tests: records every request and answers with the
// queued button titles in order (no answer queued: the dialog is closed, which
// picks its cancel button).

#include "PlatformQt/DialogPresenter.h"

#include <deque>
#include <string>
#include <vector>

namespace Platform {

class ScriptedDialogPresenter final : public DialogPresenter {
public:
    void answer(std::string buttonTitle) { answers_.push_back(std::move(buttonTitle)); }
    int choose(QWidget* parent, const DialogRequest& request) override;

    const std::vector<DialogRequest>& requests() const { return requests_; }
    void clear() { requests_.clear(); answers_.clear(); }

private:
    std::deque<std::string> answers_;
    std::vector<DialogRequest> requests_;
};

} // namespace Platform
