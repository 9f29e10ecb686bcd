#pragma once
// A label that reads like a link (blue, underlined) and acts on a click.

#include <QLabel>

#include <functional>

class TLinkLabel final : public QLabel {
public:
    TLinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> FOnClick;
};
