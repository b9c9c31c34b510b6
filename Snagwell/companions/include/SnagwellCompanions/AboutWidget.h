#pragma once

// The About window's content on screen: the application icon, name and
// version, the About text in the help renderer and the copyright line, in a
// column fixed at 480 points wide.

#include "SnagwellViews/AboutView.h"

#include "PlatformCore/BundleInfo.h"
#include "PlatformCore/ResourceLoader.h"
#include "PlatformCore/UrlOpener.h"

#include <QWidget>

namespace Snagwell {

class HelpWidget;

class AboutWidget : public QWidget {
public:
    struct Services {
        const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
        const Platform::ResourceLoader* resources = nullptr; // null: the bundled resources
        Platform::UrlOpener* openURL = nullptr;              // null: the system's handler
    };

    explicit AboutWidget(QWidget* parent = nullptr) : AboutWidget(Services{}, parent) {}
    explicit AboutWidget(const Services& services, QWidget* parent = nullptr);

    HelpWidget* aboutText() const { return text_; }

private:
    HelpWidget* text_;
};

// The running application's icon, stretched to the frame it is given and
// clipped to a rounded square.
class AppIconImage : public QWidget {
public:
    explicit AppIconImage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Snagwell
