#pragma once
// A label that fits its text to the room it is given: a status field beside the status
// line ("267,381 records · 2021-02-03") is cut at its end with "…" in a narrow window
// rather than by the window's edge, and shown whole when there is room.

#include <QLabel>

class ElidedLabel final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    /// The text as it is painted: whole when it fits, else cut at its end with "…".
    QString ShownText() const;
    /// A few characters: the rest of the text gives way to a narrow window.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
