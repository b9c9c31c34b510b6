#include "PlatformQt/DialogPresenter.h"

namespace Platform {

void DialogPresenter::present(QWidget* parent, DialogRequest request, const QObject* receiver,
                              std::function<void()> closed) {
    // The dialog usually closes after this returns, so the answer keeps its own copy of the actions.
    std::vector<std::function<void()>> actions;
    for (const DialogButton& button : request.buttons) actions.push_back(button.action);
    open(parent, request, receiver, [actions = std::move(actions), closed = std::move(closed)](int chosen) {
        if (chosen >= 0 && static_cast<std::size_t>(chosen) < actions.size())
            if (const auto& action = actions[static_cast<std::size_t>(chosen)]) action();
        if (closed) closed();
    });
}

} // namespace Platform
