#pragma once

// The open-window action: opens the single window with an identifier ("about",
// "help", "feedback") or brings the open one to the front. Qt: Platform::SingleWindows.

#include <string_view>

namespace Platform {

class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    virtual void openWindow(std::string_view identifier) = 0;
};

} // namespace Platform
