#pragma once
// Controls placed at fixed positions, as the program's dialogs lay them out, each
// named after its designer name so that it can be found by name.

#include <QLabel>
#include <QRect>
#include <QString>

#include <type_traits>

/// A control of type Control with text at bounds (left, top, width, height) in
/// parent. Labels show their text as it stands, never as markup: they show file
/// names, addresses and other data.
template <typename Control> Control* AddControl(QWidget* parent, const char* name, const QString& text, QRect bounds)
{
    auto* control = new Control(text, parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(bounds);
    if constexpr (std::is_base_of_v<QLabel, Control>) control->setTextFormat(Qt::PlainText);
    return control;
}
