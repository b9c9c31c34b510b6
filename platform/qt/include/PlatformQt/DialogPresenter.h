#pragma once

// Shows alerts and confirmation dialogs (Platform::DialogRequest). Everything
// that asks the user goes through this interface: the app gets a
// MessageBoxPresenter, tests a ScriptedDialogPresenter that answers at once.
//
// Presentation bound to state, from the slot of the action that asks:
//   state.errorAlert = ...;
//   presenter.present(window, request, this, [this] { state.errorAlert.reset(); });
// `present` returns at once; when the dialog closes, the chosen button's action
// runs first, then `closed`.

#include "PlatformCore/DialogRequest.h"

#include <functional>

class QObject;
class QWidget;

namespace Platform {

class DialogPresenter {
public:
    // The index of the chosen button, or -1 when the dialog closed without one
    // (then the cancel-role button counts, if any).
    using Finished = std::function<void(int chosen)>;

    virtual ~DialogPresenter() = default;
    // Opens the dialog window-modally over `parent` and returns at once. Once it
    // closes, `finished` runs, unless `receiver` is gone by then.
    virtual void open(QWidget* parent, const DialogRequest& request, const QObject* receiver, Finished finished) = 0;

    // Opens the dialog; when it closes, runs the chosen button's action, then `closed`.
    void present(QWidget* parent, DialogRequest request, const QObject* receiver, std::function<void()> closed = {});
};

} // namespace Platform
