#pragma once
// Text packed by gzip, as Debian ships KANJIDIC2, unpacked in memory.

#include <cstddef>
#include <string>
#include <string_view>

/// Whether bytes begin as a gzip stream does.
bool IsGzip(std::string_view bytes);
/// The unpacked bytes of packed. Throws std::runtime_error when packed is no whole
/// gzip stream, or when it unpacks to more than limit bytes (the unpacking stops there).
std::string Gunzip(std::string_view packed, std::size_t limit);
