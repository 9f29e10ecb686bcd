// EUC-JP and UTF-8.
#include "core/encoding/euc_utf8.h"

#include "core/encoding/ansi_codepage.h"
#include "core/encoding/jeuc.h"

std::optional<std::string> Utf8ToEuc(std::string_view utf8)
{
    // Only this step can fail, since SjisToEuc converts every byte string, so an empty result
    // always comes from Utf8ToAnsi.
    const auto sjis = Utf8ToAnsi(utf8);
    if (!sjis) return std::nullopt;
    return SjisToEuc(*sjis);
}

std::string EucToUtf8(std::string_view euc) { return AnsiToUtf8(EucToSjis(euc)); }
