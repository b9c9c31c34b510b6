#pragma once

// The host's record of placed widgets (family, position, configuration), kept
// between runs in the host's own settings suite as one JSON value.

#include "GlimmetLogic/Glimmet.h"
#include "GlimmetLogic/SelectIssuesFileIntent.h"

#include "PlatformCore/SettingsSuite.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Snagwell {

struct WidgetPlacement {
    QString id; // the host's own identifier of the placed widget
    WidgetFamily family = WidgetFamily::medium;
    QPoint position;
    SelectIssuesFileIntent configuration;

    friend bool operator==(const WidgetPlacement&, const WidgetPlacement&) = default;
};

class WidgetPlacements {
public:
    static constexpr std::string_view suiteName = "com.corvane.Snagwell.Glimmet.host";
    static constexpr std::string_view key = "placements";

    using SuiteOpener = std::function<std::optional<Platform::SettingsSuite>()>;
    static SuiteOpener standardSuite();

    // Unreadable records are skipped one by one; an unreadable value gives none.
    static std::vector<WidgetPlacement> load(const SuiteOpener& openSuite);
    static bool save(const SuiteOpener& openSuite, const std::vector<WidgetPlacement>& placements);

    static QByteArray encode(const std::vector<WidgetPlacement>& placements);
    static std::vector<WidgetPlacement> decode(const QByteArray& json);
};

} // namespace Snagwell
