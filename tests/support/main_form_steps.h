#pragma once
// What a user does in the main window and reads off it, for the window's tests.

#include "gui/main_form.h"
#include "gui/memo.h"
#include "tests/support/children.h"
#include "tests/support/encodings.h"

#include <QComboBox>
#include <QTest>

#include <string>
#include <vector>

/// Types text into the keyword box and presses Enter.
inline void EnterInKeywordBox(TMainForm& form, const QString& text)
{
    Child<QComboBox>(form, "ComboKeyWord")->setEditText(text);
    QTest::keyClick(Child<QComboBox>(form, "ComboKeyWord"), Qt::Key_Return);
}

/// The result list's lines, in UTF-8.
inline std::vector<std::string> MemoLines(const TMainForm& form)
{
    std::vector<std::string> lines;
    for (int i = 0; i < Child<TMemo>(form, "Memo1")->Count(); ++i)
        lines.push_back(Child<TMemo>(form, "Memo1")->LineText(i).toStdString());
    return lines;
}
