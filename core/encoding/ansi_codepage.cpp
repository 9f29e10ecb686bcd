// Code page 932 <-> UTF-8 through glibc's iconv.
#include "core/encoding/ansi_codepage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : FCd(iconv_open(to, from))
    {
        if (FCd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(FCd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much of in as it can, appending to out; leaves in at the first byte
    // it cannot convert. False when it stopped early.
    bool Convert(std::string_view& in, std::string& out)
    {
        char buffer[1024];
        auto* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        bool complete = true;
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t done = iconv(FCd, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
                complete = false;
                break;
            }
        }
        in = std::string_view(inPtr, inLeft);
        return complete;
    }

private:
    iconv_t FCd;
};

// The length of the UTF-8 sequence that begins with lead, or 1 for a stray byte.
std::size_t Utf8Length(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

bool IsAnsiLeadByte(char b)
{
    const auto byte = static_cast<unsigned char>(b);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string AnsiToUtf8(std::string_view ansi)
{
    Converter toUtf8("UTF-8", "CP932");
    std::string out;
    out.reserve(ansi.size() * 3 / 2);
    while (!toUtf8.Convert(ansi, out)) {
        out += "\xEF\xBF\xBD";
        ansi.remove_prefix(1);
    }
    return out;
}

namespace {

// Converts to code page 932, falling back to the JIS form of a character that code
// page 932 maps elsewhere; a character with neither form becomes replacement, or
// ends the conversion without a result when there is none.
std::optional<std::string> ToAnsi(std::string_view utf8, std::optional<char> replacement)
{
    Converter toCp932("CP932", "UTF-8");
    std::string out;
    while (!toCp932.Convert(utf8, out)) {
        const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(utf8.front())), utf8.size());
        std::string_view character = utf8.substr(0, length);
        Converter toJis("SHIFT_JIS", "UTF-8");
        std::string jis;
        if (toJis.Convert(character, jis) && jis.size() == 2)
            out += jis;
        else if (replacement)
            out += *replacement;
        else
            return std::nullopt;
        utf8.remove_prefix(length);
    }
    return out;
}

} // namespace

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) { return ToAnsi(utf8, std::nullopt); }

std::string Utf8ToAnsiLossy(std::string_view utf8) { return *ToAnsi(utf8, '?'); }

std::vector<std::size_t> AnsiCharacterStarts(std::string_view ansi)
{
    Converter toUtf8("UTF-8", "CP932");
    const auto converts = [&](std::string_view bytes) {
        std::string ignored;
        return toUtf8.Convert(bytes, ignored);
    };
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < ansi.size();) {
        starts.push_back(i);
        i += i + 1 < ansi.size() && IsAnsiLeadByte(ansi[i]) && converts(ansi.substr(i, 2)) ? 2 : 1;
    }
    return starts;
}
