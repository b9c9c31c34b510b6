#pragma once

// An alert or confirmation dialog told as data, so that plain logic can say
// what to ask and tests can answer it. The Qt layer (Platform::DialogPresenter)
// shows it window-modally; the chosen button's action runs before the caller
// clears the state that presented the dialog.

#include <functional>
#include <string>
#include <vector>

namespace Platform {

struct DialogButton {
    enum class Role { normal, defaultAction, cancel, destructive };
    std::string title;
    Role role = Role::normal;
    std::function<void()> action; // may be empty
};

struct DialogRequest {
    enum class Style { alert, confirmation };
    // The desktop's standard alert icons. `automatic`: a confirmation with a destructive
    // button warns, any other confirmation asks, an alert informs.
    enum class Icon { automatic, information, warning, error, question };
    Style style = Style::alert;
    std::string title;
    std::string message;
    std::vector<DialogButton> buttons; // in order; an alert without buttons gets "OK"
    Icon icon = Icon::automatic;

    Icon shownIcon() const {
        if (icon != Icon::automatic) return icon;
        if (style == Style::alert) return Icon::information;
        for (const DialogButton& button : buttons)
            if (button.role == DialogButton::Role::destructive) return Icon::warning;
        return Icon::question;
    }
};

} // namespace Platform
