#pragma once
// What the program begins before it connects to the display: the read of the main
// dictionary that the settings name, so that connecting, making the windows and
// reading the dictionary go on at once on a machine with a core to spare.

#include "core/loading/early_read.h"

#include <memory>

/// The read of the main dictionary, begun; none when the settings cannot be read, or
/// name no regular file (the window's LOAD then says why, or offers the download).
/// Call after UseFileHome.
std::unique_ptr<EarlyRead> StartMainDictionaryRead();
