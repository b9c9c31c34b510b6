#pragma once

// The desktop's DialogPresenter: a window-modal QMessageBox.

#include "PlatformQt/DialogPresenter.h"

namespace Platform {

class MessageBoxPresenter final : public DialogPresenter {
public:
    void open(QWidget* parent, const DialogRequest& request, const QObject* receiver, Finished finished) override;
};

} // namespace Platform
