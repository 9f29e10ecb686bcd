/*
 * Checks a finished download's bytes before touching the disk, then replaces the archive; either
 * refusal becomes an exception, so a normal return means the archive was written.
 */
#include "core/loading/saved_download.h"

#include "core/loading/archive_check.h"
#include "core/os/file_content.h"

#include <stdexcept>

void SaveDownload(std::string_view archiveName, const std::string& archivePath, std::string_view bytes)
{
    if (const std::string problem = ArchiveProblem(archiveName, bytes); !problem.empty()) throw std::runtime_error(problem);
    if (const Outcome<> written = ReplaceFileContent(archivePath, bytes); !written)
        throw std::runtime_error("Cannot create file \"" + archivePath + "\". " + written.Reason());
}
