#pragma once

// The help renderer on screen: HelpView's blocks in a scrolling, selectable
// column at most 720 points wide, kept at the leading edge of wide windows.
// Links go to the system's handler through a UrlOpener.

#include "SnagwellViews/HelpView.h"

#include "PlatformCore/UrlOpener.h"

#include <QScrollArea>

#include <memory>

namespace Snagwell {

class HelpWidget : public QScrollArea {
public:
    // `opener` is not owned; null: the system's handler.
    explicit HelpWidget(HelpView view, Platform::UrlOpener* opener = nullptr, QWidget* parent = nullptr);
    ~HelpWidget() override;

    const HelpView& view() const { return view_; }
    // The column that holds one widget per block, in order.
    QWidget* column() const { return column_; }

private:
    QWidget* blockView(const HelpView::BlockView& block, QWidget* parent);
    QWidget* styledLabel(const HelpView::BlockView& block, QWidget* parent);
    void openLink(const std::string& url);

    HelpView view_;
    std::unique_ptr<Platform::UrlOpener> defaultOpener_;
    Platform::UrlOpener* opener_;
    QWidget* column_;
};

} // namespace Snagwell
