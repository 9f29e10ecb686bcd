/*
 * Holds the settings, which start at their defaults and return to them together.
 */
#include "settings.h"

std::string UserAgent = DefaultUserAgent;
std::string EdictUrl = DefaultEdictUrl;
std::string EdictZip = DefaultEdictZip;
std::string EdictFileName = DefaultEdictFileName;
std::int32_t LimitCount = DefaultLimitCount;
bool IgnoreCase = DefaultIgnoreCase;

// A setting added above needs its line here too, or it keeps its old value.
void RestoreDefaultSettings()
{
    UserAgent = DefaultUserAgent;
    EdictUrl = DefaultEdictUrl;
    EdictZip = DefaultEdictZip;
    EdictFileName = DefaultEdictFileName;
    LimitCount = DefaultLimitCount;
    IgnoreCase = DefaultIgnoreCase;
}
