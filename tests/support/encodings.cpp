#include "tests/support/encodings.h"

#include <iconv.h>

#include <stdexcept>

namespace {

std::string Convert(const char* from, const char* to, std::string_view text)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    std::string in(text);
    std::string out(in.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) throw std::runtime_error("test text does not convert");
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::string Euc(std::string_view utf8) { return Convert("UTF-8", "EUC-JP", utf8); }
std::string Sjis(std::string_view utf8) { return Convert("UTF-8", "CP932", utf8); }
std::string Utf8FromSjis(std::string_view sjis) { return Convert("CP932", "UTF-8", sjis); }
