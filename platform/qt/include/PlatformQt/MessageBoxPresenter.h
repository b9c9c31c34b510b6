#pragma once

// The desktop's DialogPresenter: a window-modal QMessageBox.

#include "PlatformQt/DialogPresenter.h"

namespace Platform {

class MessageBoxPresenter final : public DialogPresenter {
public:
    int choose(QWidget* parent, const DialogRequest& request) override;
};

} // namespace Platform
