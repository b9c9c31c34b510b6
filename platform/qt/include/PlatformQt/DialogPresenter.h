#pragma once

// Shows alerts and confirmation dialogs (Platform::DialogRequest). Everything
// that asks the user goes through this interface: the app gets a
// MessageBoxPresenter, tests a ScriptedDialogPresenter that answers at once.
//
// Presentation bound to state:
//   if (state.errorAlert) presenter.present(window, request, [&] { state.errorAlert.reset(); });
// The chosen button's action runs first, then `clearState`.

#include "PlatformCore/DialogRequest.h"

#include <functional>

class QWidget;

namespace Platform {

class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    // Shows the dialog window-modally over `parent`; the index of the chosen button,
    // or -1 when it closed without one (then the cancel-role button counts, if any).
    virtual int choose(QWidget* parent, const DialogRequest& request) = 0;

    // Shows the dialog, runs the chosen button's action, then `clearState`; the index chosen.
    int present(QWidget* parent, const DialogRequest& request, const std::function<void()>& clearState = {});
};

} // namespace Platform
