/*
 * Hands out one table of zip functions, filled at the first call. BoundLibrary keeps the outcome
 * in a static, so a failed open is not tried again either.
 */
#include "core/os/minizip_library.h"

#include "core/os/shared_library.h"

const MinizipLibrary* Minizip()
{
    // Never closed: a second archive would pay the open again.
    return BoundLibrary<MinizipLibrary>(QUILLMERE_MINIZIP_SONAME, [](void* library, MinizipLibrary& zip) {
        // BindSymbol casts the address without checking its type, so a name paired with the wrong
        // member would compile and then be called with the wrong signature. The first missing
        // symbol ends the chain, and the caller gets nullptr, not a half-filled table.
        return BindSymbol(library, zip.openZip, "zipOpen2_64")
            && BindSymbol(library, zip.openNewFileInZip, "zipOpenNewFileInZip64")
            && BindSymbol(library, zip.writeInFileInZip, "zipWriteInFileInZip")
            && BindSymbol(library, zip.closeFileInZip, "zipCloseFileInZip") && BindSymbol(library, zip.closeZip, "zipClose")
            && BindSymbol(library, zip.openUnzip, "unzOpen2_64") && BindSymbol(library, zip.closeUnzip, "unzClose")
            && BindSymbol(library, zip.goToFirstFile, "unzGoToFirstFile")
            && BindSymbol(library, zip.goToNextFile, "unzGoToNextFile")
            && BindSymbol(library, zip.getCurrentFileInfo, "unzGetCurrentFileInfo64")
            && BindSymbol(library, zip.getFilePos, "unzGetFilePos64") && BindSymbol(library, zip.goToFilePos, "unzGoToFilePos64")
            && BindSymbol(library, zip.openCurrentFile, "unzOpenCurrentFile")
            && BindSymbol(library, zip.readCurrentFile, "unzReadCurrentFile")
            && BindSymbol(library, zip.closeCurrentFile, "unzCloseCurrentFile");
    });
}
