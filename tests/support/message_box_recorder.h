#pragma once
// Answers the program's modal message boxes in tests and writes down what they showed.

#include <QMessageBox>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
    Qt::TextFormat format;
};

class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();

    /// What the next boxes answer; when none is left, a Yes/No box answers No and any
    /// other box OK.
    std::deque<QMessageBox::StandardButton> answers;
    std::vector<ShownBox> shown;
    /// Runs while a box is up, before it is answered.
    std::function<void()> whileShown;

private:
    std::function<int(QMessageBox&)> FPrevious;
};
