/*
 * Converts between Shift_JIS bytes and QString, one way by UTF-16 and the other by UTF-8; file
 * names take Qt's own decoding.
 */
#include "gui/ansi_text.h"

#include "core/encoding/ansi_codepage.h"

#include <QFile>

QString FromAnsi(std::string_view ansi) { return QString::fromStdU16String(AnsiToUtf16(ansi)); }

std::string ToAnsi(const QString& text) { return Utf8ToAnsiLossy(text.toStdString()); }

QString FromFileName(std::string_view fileName)
{
    return QFile::decodeName(QByteArray(fileName.data(), static_cast<qsizetype>(fileName.size())));
}
