/*
 * Builds a label at a fixed place; its parent owns and deletes it.
 */
#include "form_controls.h"

#include <QLabel>

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect bounds)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(bounds);
    return label;
}
