#pragma once
// zlib's minizip, opened at the first zip archive read or written (a dictionary
// downloaded as a zip, an Anki deck exported) instead of at every start of the
// window and the companion, neither of which needs it otherwise. A system without
// it still runs; those two then say that the library is missing.

#include <unzip.h>
#include <zip.h>

struct MinizipLibrary {
    decltype(&zipOpen2_64) openZip;
    decltype(&zipOpenNewFileInZip64) openNewFileInZip;
    decltype(&zipWriteInFileInZip) writeInFileInZip;
    decltype(&zipCloseFileInZip) closeFileInZip;
    decltype(&zipClose) closeZip;
    decltype(&unzOpen2_64) openUnzip;
    decltype(&unzClose) closeUnzip;
    decltype(&unzGoToFirstFile) goToFirstFile;
    decltype(&unzGoToNextFile) goToNextFile;
    decltype(&unzGetCurrentFileInfo64) getCurrentFileInfo;
    decltype(&unzGetFilePos64) getFilePos;
    decltype(&unzGoToFilePos64) goToFilePos;
    decltype(&unzOpenCurrentFile) openCurrentFile;
    decltype(&unzReadCurrentFile) readCurrentFile;
    decltype(&unzCloseCurrentFile) closeCurrentFile;
};

/// The library, opened at the first call from any thread; nothing when it is not
/// installed (or lacks a function), at every call.
const MinizipLibrary* Minizip();
