#pragma once
// FILE > EXPORT WORD LIST: the word list written as flashcards to a file the user
// chooses, in the format its name ends with: an Anki deck (.apkg), Anki's text
// import (.txt) or a plain tab-separated file (.tsv).

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

/// Asks where to save the export, starting from suggested; empty when the user
/// cancels. A save dialog, unless a test answers in its place. The name it gives
/// ends as the format chosen does.
extern std::function<QString(QWidget* parent, const QString& suggested)> AskExportFileName;

/// Exports the list of listFile; returns what to tell the user ("12 words exported to
/// ..."), or nothing when the user cancelled. Throws std::runtime_error when the list
/// cannot be read or the export cannot be written.
std::optional<QString> ExportWordList(QWidget* parent, const std::string& listFile);
