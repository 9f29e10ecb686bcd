#pragma once
// The messages of the dictionary commands, with the line breaks they are shown with.

#include <QString>

/// LOAD's question when the dictionary file is missing.
QString DownloadQuestion();
/// DOWNLOAD's notice after a successful download.
QString UnpackNotice();
/// The error when an extra dictionary's file (a file system name) is not there.
QString MissingDictionaryText(const QString& file);
/// The error when an extra dictionary's file (a file system name) is there but cannot
/// be searched, and why ("it is a folder").
QString UnsearchableDictionaryText(const QString& file, const QString& reason);
/// The error when the settings name an extra dictionary outside its folders: why.
QString RefusedDictionaryText(const QString& why);
