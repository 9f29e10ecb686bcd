#include "gui/early_start.h"

#include "core/app/app_files.h"
#include "core/os/path_kind.h"

std::unique_ptr<EarlyRead> StartMainDictionaryRead()
{
    try {
        // The bounds are the window's own business: only the file's name is read here.
        const std::string file = DictionaryFile(ReadAppSettings({}).Values().EdictFileName);
        if (!IsRegularFile(file)) return nullptr;
        return std::make_unique<EarlyRead>(file);
    } catch (...) {
        return nullptr; // the window reads the settings again, and says what is wrong
    }
}
