#pragma once
// The system's millisecond tick count: monotonic, wrapping at 32 bits.

#include <cstdint>

std::uint32_t GetTickCount();
