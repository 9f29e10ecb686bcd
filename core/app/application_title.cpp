#include "core/app/application_title.h"

std::string ApplicationTitleOf(std::string_view exeName)
{
    std::string title(exeName.substr(exeName.rfind('/') + 1));
    title = title.substr(0, title.find('.'));
    // Only ASCII letters change: the bytes of a multi-byte character stay as they are.
    for (std::size_t i = 1; i < title.size(); ++i)
        if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] + 32);
    return title;
}
