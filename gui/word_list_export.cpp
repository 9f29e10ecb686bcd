/*
 * Reads the word list before asking for a target file, so an unreadable list fails before the user
 * has chosen anything, then writes the flashcards there.
 */
#include "gui/word_list_export.h"

#include "core/app/word_list.h"
#include "core/os/file_content.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <stdexcept>

std::function<QString(QWidget*, const QString&)> AskExportFileName = [](QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("EXPORT WORD LIST"), suggested,
        QStringLiteral("Flashcards, tab-separated (*.txt *.tsv);;All files (*)"));
};

std::optional<QString> ExportWordList(QWidget* parent, const std::string& listFile)
{
    const std::vector<WordEntry> words = ReadWordList(listFile);
    const QString fileName = AskExportFileName(parent, QDir::home().filePath(QStringLiteral("quillmere-words.txt")));
    if (fileName.isEmpty()) return std::nullopt;
    // The write takes a byte string, so the name is put into the system's file name encoding
    // first.
    const std::string target = QFile::encodeName(fileName).toStdString();
    if (const std::optional<std::string> failure = ReplaceFileContent(target, FlashcardText(words)))
        throw std::runtime_error("Cannot write \"" + target + "\": " + *failure);
    // The name goes in last, so a "%1" inside it is not taken for the count's place.
    return QStringLiteral("%1 words exported to %2").arg(words.size()).arg(fileName);
}
