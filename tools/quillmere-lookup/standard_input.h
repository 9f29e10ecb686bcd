#pragma once
// Standard input as a file: "-" for a dictionary or KANJIDIC is read once into an
// in-memory file, so that it is searched like any other.

#include <string>

/// For "-", the name of an in-memory file holding all of standard input (open to the
/// end of the process); every other name as it is. Throws std::runtime_error when
/// standard input cannot be read or kept.
std::string ReadableFile(const std::string& fileName);
