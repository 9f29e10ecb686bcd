/*
 * Decodes a copy made by length, so the view needs no terminating null.
 */
#include "gui/file_names.h"

#include <QFile>

QString FromFileName(std::string_view fileName)
{
    return QFile::decodeName(QByteArray(fileName.data(), static_cast<qsizetype>(fileName.size())));
}
