#pragma once

// The Send Feedback window's content on screen: FeedbackView's form (kind,
// summary, details) and its Cancel and "Open in Mail…" buttons, fixed at 500
// points wide; it opens with the focus in the summary. Escape cancels; Return
// sends while sending is possible (inside the details editor Return stays a line break).

#include "SnagwellViews/FeedbackView.h"

#include "PlatformCore/UrlOpener.h"

#include <QWidget>

#include <memory>

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Snagwell {

class FeedbackWidget : public QWidget {
public:
    struct Services {
        Platform::UrlOpener* openURL = nullptr; // null: the system's handler; not owned
        const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
        FeedbackView::SystemVersion system = FeedbackView::SystemVersion::current();
    };

    explicit FeedbackWidget(QWidget* parent = nullptr) : FeedbackWidget(Services{}, parent) {}
    explicit FeedbackWidget(Services services, QWidget* parent = nullptr);
    ~FeedbackWidget() override;

    const FeedbackView& view() const { return *view_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void dismiss();
    void syncSendButton();
    void styleSegments();

    std::unique_ptr<Platform::UrlOpener> defaultOpener_;
    std::unique_ptr<FeedbackView> view_;
    QWidget* segments_;
    QButtonGroup* types_;
    QLineEdit* summary_;
    QPlainTextEdit* details_;
    QPushButton* send_;
};

} // namespace Snagwell
