#pragma once
// Whether downloaded bytes can be the archive they are saved as. A server may answer
// with a login page, an error page with a success status, or a body cut short when
// the connection closed; none of that may replace a good archive.

#include <string>
#include <string_view>

/// Why bytes cannot be the archive named fileName, as a "[FAILED] …" text, or ""
/// when they can. A name ending in ".zip" needs a zip archive that begins and ends
/// as one; ".gz" needs a gzip stream that unpacks whole; other names take any bytes
/// but none.
std::string ArchiveProblem(std::string_view fileName, std::string_view bytes);
