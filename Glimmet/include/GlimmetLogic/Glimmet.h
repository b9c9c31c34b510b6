#pragma once

// The widget deliverable's declaration: one bundle holding one widget, the
// texts and sizes the gallery shows, and the families a widget can take.

#include <array>
#include <optional>
#include <string_view>

namespace Snagwell {

enum class WidgetFamily { small, medium, large };

// "small", "medium", "large": the names the host stores and takes on its command line.
std::string_view familyName(WidgetFamily family);
std::optional<WidgetFamily> familyFromName(std::string_view name);
// "Small", "Medium", "Large": what the gallery and the menus show.
std::string_view familyDisplayName(WidgetFamily family);

struct Glimmet {
    static constexpr std::string_view kind = "com.corvane.Snagwell.Glimmet";
    static constexpr std::string_view displayName = "Issues";
    static constexpr std::string_view description = "Display open issues from an .issues file.";
    static constexpr std::array<WidgetFamily, 3> supportedFamilies{WidgetFamily::small, WidgetFamily::medium,
                                                                   WidgetFamily::large};
};

// The deliverable's entry: its content is the single widget above.
struct GlimmetBundle {
    static constexpr std::array<std::string_view, 1> widgetKinds{Glimmet::kind};
};

} // namespace Snagwell
