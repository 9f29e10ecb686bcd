#pragma once
// The two messages of the dictionary commands, as Shift_JIS text with CR LF line
// breaks, shown with these breaks.

#include <string>

/// LOAD's question when the dictionary file is missing.
const std::string& DownloadQuestion();
/// DOWNLOAD's notice after a successful download.
const std::string& UnpackNotice();
