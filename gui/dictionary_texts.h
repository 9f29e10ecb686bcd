#pragma once
// The messages of the dictionary commands, with the line breaks they are shown with.

#include <QString>

/// LOAD's question when the dictionary file is missing.
QString DownloadQuestion();
/// DOWNLOAD's notice after a successful download.
QString UnpackNotice();
/// DOWNLOAD's offer, after the notice, to unpack the dictionary file from the archive
/// into the folder and load it (file system names).
QString UnpackQuestion(const QString& dictionary, const QString& archive, const QString& folder);
/// The error when an extra dictionary's file (a file system name) is not there.
QString MissingDictionaryText(const QString& file);
/// The error when an extra dictionary's file (a file system name) is there but cannot
/// be searched, and why ("it is a folder").
QString UnsearchableDictionaryText(const QString& file, const QString& reason);
/// The error when the settings name an extra dictionary outside its folders: why.
QString RefusedDictionaryText(const QString& why);
