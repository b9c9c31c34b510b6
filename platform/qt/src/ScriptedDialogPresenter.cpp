/*
 * Answers dialogs from a queue of button titles instead of showing them. It records each request
 * and hands the chosen button index to the callback before open() returns.
 */
#include "PlatformQt/ScriptedDialogPresenter.h"

namespace Platform {

void ScriptedDialogPresenter::open(QWidget*, const DialogRequest& request, const QObject*, Finished finished) {
    const int chosen = next(request);
    if (finished) finished(chosen);
}

int ScriptedDialogPresenter::next(const DialogRequest& request) {
    requests_.push_back(request);
    if (whenAsked_) whenAsked_(request);
    // The last cancel button found is the fallback when no answer is queued or the queued title
    // matches no button. Without a cancel button the fallback is -1.
    int cancelIndex = -1;
    for (std::size_t i = 0; i < request.buttons.size(); ++i)
        if (request.buttons[i].role == DialogButton::Role::cancel) cancelIndex = static_cast<int>(i);
    if (answers_.empty()) return cancelIndex;
    const std::string answer = answers_.front();
    answers_.pop_front();
    for (std::size_t i = 0; i < request.buttons.size(); ++i)
        if (request.buttons[i].title == answer) return static_cast<int>(i);
    return cancelIndex;
}

} // namespace Platform
