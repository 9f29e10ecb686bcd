/*
 * Turns the stored word list into an export file: the words are read, a name is asked for through
 * a replaceable function, and its ending selects the format. An empty name ends the export before
 * anything is written.
 */
#include "gui/word_list_export.h"

#include "core/app/word_export.h"
#include "core/app/word_list.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>

std::function<QString(QWidget*, const QString&)> AskExportFileName = [](QWidget* parent, const QString& suggested) {
    const QString deck = QStringLiteral("Anki deck (*.apkg)");
    const QString text = QStringLiteral("Anki text, tab-separated (*.txt)");
    const QString plain = QStringLiteral("Plain tab-separated, without header lines (*.tsv)");
    // Preselects the dialog's filter and, on return, holds the user's choice, which decides the
    // ending added below.
    QString chosen = text;
    QString name = QFileDialog::getSaveFileName(
        parent, QStringLiteral("EXPORT WORD LIST"), suggested, deck + ";;" + text + ";;" + plain, &chosen);
    // A name typed without an ending takes the format chosen beside it.
    if (!name.isEmpty() && !ExportFormatOf(QFile::encodeName(name).toStdString()))
        name += chosen == deck ? QStringLiteral(".apkg") : chosen == plain ? QStringLiteral(".tsv") : QStringLiteral(".txt");
    return name;
};

std::optional<QString> ExportWordList(QWidget* parent, const std::string& listFile)
{
    // Read before asking, so that an unreadable list throws before the user has picked a file.
    const std::vector<WordEntry> words = ReadWordList(listFile);
    const QString fileName = AskExportFileName(parent, QDir::home().filePath(QStringLiteral("quillmere-words.txt")));
    if (fileName.isEmpty()) return std::nullopt;
    const std::string target = QFile::encodeName(fileName).toStdString();
    // A replaced AskExportFileName may return a name without a known ending, which then falls back
    // to Anki text.
    ExportWords(words, target, ExportFormatOf(target).value_or(ExportFormat::AnkiText), QDateTime::currentSecsSinceEpoch());
    return QStringLiteral("%1 words exported to %2").arg(words.size()).arg(fileName);
}
