#pragma once
// Controls placed at fixed positions, as the program's dialogs lay them out, each
// named after its designer name so that it can be found by name.

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

/// A label with text at bounds (left, top, width, height) in parent.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect bounds);
