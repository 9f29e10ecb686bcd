// One table of the settings drives reading, writing and the defaults, so that a key
// is named once and the file's order is the table's.
#include "core/app/settings.h"

#include <array>
#include <optional>
#include <type_traits>
#include <variant>

namespace {

constexpr const char* DefaultUserAgent = "Quillmere20030113";
/// The dictionary distributor's archive.
constexpr const char* DefaultEdictUrl = "http://ftp.edrdg.org/pub/nihongo/edict.zip";
constexpr const char* DefaultEdictZip = "edict.zip";
constexpr const char* DefaultEdictFileName = "edict";
constexpr std::int32_t DefaultLimitCount = 200;
constexpr bool DefaultIgnoreCase = true;
constexpr bool DefaultSmartSearch = false;
constexpr const char* DefaultSearchModeName = "anywhere";
constexpr bool DefaultWatchClipboard = false;
constexpr std::int32_t DefaultTextSize = 0;

template <typename T> struct Value {
    T* variable;
    /// Nothing for the window's bounds: their default is the window's own.
    std::optional<T> builtIn;
};

struct Setting {
    const char* section;
    const char* key;
    std::variant<Value<std::string>, Value<std::int32_t>, Value<bool>> value;
    /// Written only when it differs from its default or is in the file already.
    bool sparse = false;
};

std::array<Setting, 14> Table(WindowBounds& bounds)
{
    return {{
        {"download", "UserAgent", Value<std::string>{&UserAgent, DefaultUserAgent}},
        {"download", "EdictUrl", Value<std::string>{&EdictUrl, DefaultEdictUrl}},
        {"download", "EdictZip", Value<std::string>{&EdictZip, DefaultEdictZip}},
        {"download", "EdictFileName", Value<std::string>{&EdictFileName, DefaultEdictFileName}},
        {"Setting", "LimitCount", Value<std::int32_t>{&LimitCount, DefaultLimitCount}},
        {"Setting", "IgnoreCase", Value<bool>{&IgnoreCase, DefaultIgnoreCase}},
        {"Setting", "FormLeft", Value<std::int32_t>{&bounds.left, std::nullopt}},
        {"Setting", "FormTop", Value<std::int32_t>{&bounds.top, std::nullopt}},
        {"Setting", "FormHeight", Value<std::int32_t>{&bounds.height, std::nullopt}},
        {"Setting", "FormWidth", Value<std::int32_t>{&bounds.width, std::nullopt}},
        {"Quillmere", "SmartSearch", Value<bool>{&SmartSearch, DefaultSmartSearch}, true},
        {"Quillmere", "SearchMode", Value<std::string>{&SearchModeName, DefaultSearchModeName}, true},
        {"Quillmere", "WatchClipboard", Value<bool>{&WatchClipboard, DefaultWatchClipboard}, true},
        {"Quillmere", "TextSize", Value<std::int32_t>{&TextSize, DefaultTextSize}, true},
    }};
}

template <typename T> void Read(const TIniFile& ini, const Setting& setting, const Value<T>& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        *value.variable = ini.ReadString(setting.section, setting.key, *value.variable);
    else if constexpr (std::is_same_v<T, bool>)
        *value.variable = ini.ReadBool(setting.section, setting.key, *value.variable);
    else
        *value.variable = ini.ReadInteger(setting.section, setting.key, *value.variable);
}

template <typename T> void Write(TIniFile& ini, const Setting& setting, const Value<T>& value)
{
    if (setting.sparse && *value.variable == *value.builtIn && !ini.ValueExists(setting.section, setting.key)) return;
    if constexpr (std::is_same_v<T, std::string>)
        ini.WriteString(setting.section, setting.key, *value.variable);
    else if constexpr (std::is_same_v<T, bool>)
        ini.WriteBool(setting.section, setting.key, *value.variable);
    else
        ini.WriteInteger(setting.section, setting.key, *value.variable);
}

} // namespace

std::string UserAgent = DefaultUserAgent;
std::string EdictUrl = DefaultEdictUrl;
std::string EdictZip = DefaultEdictZip;
std::string EdictFileName = DefaultEdictFileName;
std::int32_t LimitCount = DefaultLimitCount;
bool IgnoreCase = DefaultIgnoreCase;
bool SmartSearch = DefaultSmartSearch;
std::string SearchModeName = DefaultSearchModeName;
bool WatchClipboard = DefaultWatchClipboard;
std::int32_t TextSize = DefaultTextSize;

void ReadSettings(const TIniFile& ini, WindowBounds& bounds)
{
    for (const Setting& setting : Table(bounds)) std::visit([&](const auto& value) { Read(ini, setting, value); }, setting.value);
}

void WriteSettings(TIniFile& ini, const WindowBounds& bounds)
{
    WindowBounds written = bounds;
    for (const Setting& setting : Table(written))
        std::visit([&](const auto& value) { Write(ini, setting, value); }, setting.value);
}

void RestoreDefaultSettings()
{
    WindowBounds unused;
    for (const Setting& setting : Table(unused))
        std::visit(
            [](const auto& value) {
                if (value.builtIn) *value.variable = *value.builtIn;
            },
            setting.value);
}
