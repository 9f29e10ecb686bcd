/*
 * Reads the steady clock in milliseconds and keeps the low 32 bits.
 */
#include "core/os/tick_count.h"

#include <chrono>

std::uint32_t GetTickCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
