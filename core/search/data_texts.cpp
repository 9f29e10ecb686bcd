// What the data files' texts become.
#include "core/search/data_texts.h"

#include "core/encoding/euc_codec.h"

#include <stdexcept>

// The exception quotes the whole UTF-8 text, so the faulty column can be found.
std::string DataEuc(std::string_view utf8)
{
    auto euc = Utf8ToEuc(utf8);
    if (!euc) throw std::logic_error("data file: \"" + std::string(utf8) + "\" has no EUC-JP form");
    return std::move(*euc);
}
