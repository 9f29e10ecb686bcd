#pragma once
// Takes the dictionary file out of the archive it was downloaded in, so that a
// download ends in a dictionary the program can load. Only the one entry that bears
// the dictionary's name is read, and it is written where the caller says: no name
// inside the archive ever becomes a path, so an entry such as "../../.bashrc" cannot
// leave the folder.

#include <string>
#include <string_view>

/// Whether UnpackDictionary knows the kind of archive named archiveName: a zip archive
/// (".zip") or a gzip file (".gz"), in either letter case.
bool CanUnpack(std::string_view archiveName);

/// The bytes of the dictionary named entryName (a file name, without folders) inside
/// the archive archiveName holds: for a zip archive its entry of that name (at the top,
/// or else in a folder of the archive); for a gzip file the whole stream. Throws
/// std::runtime_error saying why when the archive cannot be read, has no such entry,
/// the entry is encrypted or broken (its checksum disagrees), or it would unpack to
/// 2 GiB or more, which no load can take.
std::string UnpackedDictionary(std::string_view archiveName, std::string_view bytes, std::string_view entryName);

/// UnpackedDictionary written as targetPath in one step (beside it, then renamed over
/// it), so that a failure leaves any file there whole. Throws std::runtime_error with
/// the reason, the system's when the write is refused.
void UnpackDictionary(
    std::string_view archiveName, std::string_view bytes, std::string_view entryName, const std::string& targetPath);
