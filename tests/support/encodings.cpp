/*
 * Converts test texts through iconv. The three helpers open a converter for a single text and
 * throw when it fails, while an Iconv object can be kept and called repeatedly.
 */
#include "tests/support/encodings.h"

#include <stdexcept>

Iconv::Iconv(const char* to, const char* from) : FCd(iconv_open(to, from))
{
    // iconv_open reports failure as -1 cast to the handle type, not as null.
    if (FCd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
}

Iconv::~Iconv() { iconv_close(FCd); }

std::optional<std::string> Iconv::operator()(std::string_view text)
{
    // Returns the descriptor to its initial state, so a text that failed half-way does not affect
    // the next.
    iconv(FCd, nullptr, nullptr, nullptr, nullptr);
    std::string in(text);
    // Four output bytes per input byte, plus four spare.
    std::string out(in.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    if (iconv(FCd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

namespace {

std::string Convert(const char* from, const char* to, std::string_view text)
{
    auto converted = Iconv(to, from)(text);
    if (!converted) throw std::runtime_error("test text does not convert");
    return std::move(*converted);
}

} // namespace

std::string Euc(std::string_view utf8) { return Convert("UTF-8", "EUC-JP", utf8); }
std::string Sjis(std::string_view utf8) { return Convert("UTF-8", "CP932", utf8); }
std::string Utf8FromSjis(std::string_view sjis) { return Convert("CP932", "UTF-8", sjis); }
