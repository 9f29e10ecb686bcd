// Code page 932 <-> UTF-8 through glibc's iconv.
#include "core/encoding/ansi_codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <memory>
#include <mutex>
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

namespace {

// Code page 932 read through a table that iconv fills: a quarter of a million result
// lines convert in milliseconds instead of one iconv call a byte run. Each byte is a
// character of its own, a lead byte (iconv finds it incomplete alone), or nothing;
// each lead byte with each second byte is a character or nothing. A lead byte's row
// is filled the first time it is needed, so a program that shows little pays little.
class Cp932Table {
public:
    struct Character {
        std::uint8_t length = 0; // UTF-8 bytes; 0 when the bytes make no character
        char utf8[3] = {};
    };

    static const Cp932Table& Instance()
    {
        static const Cp932Table table;
        return table;
    }

    bool IsLead(unsigned char b) const { return FLead[b]; }
    const Character& Single(unsigned char b) const { return FSingle[b]; }
    const Character& Pair(unsigned char lead, unsigned char trail) const
    {
        std::call_once(FRowFilled[lead], [&] { FillRow(lead); });
        return (*FPairs[lead])[trail];
    }

private:
    Cp932Table()
    {
        const iconv_t cd = Open();
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            FLead[b] = Convert(cd, std::string_view(&byte, 1), FSingle[b]) == EINVAL;
        }
        iconv_close(cd);
    }

    static iconv_t Open()
    {
        const iconv_t cd = iconv_open("UTF-8", "CP932");
        if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert CP932 to UTF-8");
        return cd;
    }

    void FillRow(unsigned char lead) const
    {
        FPairs[lead] = std::make_unique<std::array<Character, 256>>();
        const iconv_t cd = Open();
        for (int t = 0; t < 256; ++t) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(t)};
            Convert(cd, std::string_view(pair, 2), (*FPairs[lead])[t]);
        }
        iconv_close(cd);
    }

    // Fills out when bytes are exactly one character; otherwise the error iconv gave.
    static int Convert(iconv_t cd, std::string_view bytes, Character& out)
    {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[8];
        auto* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return errno;
        const auto length = static_cast<std::size_t>(outPtr - buffer);
        if (length == 0 || length > sizeof out.utf8 || Utf8Length(static_cast<unsigned char>(buffer[0])) != length) return EILSEQ;
        out.length = static_cast<std::uint8_t>(length);
        std::copy(buffer, buffer + length, out.utf8);
        return 0;
    }

    std::array<bool, 256> FLead{};
    std::array<Character, 256> FSingle{};
    // Made and filled row by row by FillRow, each once, whatever thread asks first.
    mutable std::array<std::unique_ptr<std::array<Character, 256>>, 256> FPairs;
    mutable std::array<std::once_flag, 256> FRowFilled;
};

// How many bytes of ansi at i make the next character (1 for a byte that makes none),
// and that character, or null.
const Cp932Table::Character* Next(const Cp932Table& table, std::string_view ansi, std::size_t i, std::size_t& length)
{
    const auto b = static_cast<unsigned char>(ansi[i]);
    length = 1;
    if (!table.IsLead(b)) return table.Single(b).length ? &table.Single(b) : nullptr;
    if (i + 1 >= ansi.size()) return nullptr;
    const auto& pair = table.Pair(b, static_cast<unsigned char>(ansi[i + 1]));
    if (!pair.length) return nullptr;
    length = 2;
    return &pair;
}

} // namespace

std::string AnsiToUtf8(std::string_view ansi)
{
    const Cp932Table& table = Cp932Table::Instance();
    std::string out;
    out.reserve(ansi.size() * 3 / 2);
    for (std::size_t i = 0, length = 1; i < ansi.size(); i += length) {
        const auto* character = Next(table, ansi, i, length);
        if (character)
            out.append(character->utf8, character->length);
        else
            out += "\xEF\xBF\xBD";
    }
    return out;
}

// Converts to code page 932, falling back to the JIS form of a character that code
// page 932 maps elsewhere; a character with neither form ends the conversion without
// a result.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8)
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
        else
            return std::nullopt;
        utf8.remove_prefix(length);
    }
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1
            : lead >= 0xC2 && lead <= 0xDF     ? 2
            : lead >= 0xE0 && lead <= 0xEF     ? 3
            : lead >= 0xF0 && lead <= 0xF4     ? 4
                                               : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t j = 1; j < length; ++j)
            if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80) return false;
        // The second byte's range rules out overlong forms, surrogates and code points
        // beyond U+10FFFF.
        const auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90)
            || (lead == 0xF4 && second > 0x8F))
            return false;
        i += length;
    }
    return true;
}
