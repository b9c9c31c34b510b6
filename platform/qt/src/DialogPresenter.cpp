#include "PlatformQt/DialogPresenter.h"

namespace Platform {

int DialogPresenter::present(QWidget* parent, const DialogRequest& request, const std::function<void()>& clearState) {
    const int chosen = choose(parent, request);
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < request.buttons.size()) {
        if (const auto& action = request.buttons[static_cast<std::size_t>(chosen)].action) action();
    }
    if (clearState) clearState();
    return chosen;
}

} // namespace Platform
