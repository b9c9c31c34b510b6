#pragma once

// A label in the secondary foreground style, re-tinted whenever the palette
// changes (a light/dark switch).

#include <QLabel>

namespace Snagwell {

class SecondaryLabel : public QLabel {
public:
    explicit SecondaryLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTint();
    bool tinting_ = false;
};

} // namespace Snagwell
