#pragma once

#include "Glimmet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

// The `glimmet` host's arguments: no arguments runs the host; --render draws
// one widget to a PNG file without showing a window.
struct GlimmetCommandLine {
    enum class Action { run, help, version, render, usageError };

    Action action = Action::run;
    WidgetFamily family = WidgetFamily::medium;
    std::optional<std::string> file; // the document's id (its path in the widget store)
    std::string output;
    bool dark = false;
    std::string problem; // for usageError

    static GlimmetCommandLine parse(const std::vector<std::string_view>& arguments);
    static std::string usage(std::string_view programName);
};

} // namespace Snagwell
