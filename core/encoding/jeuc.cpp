// Shift_JIS <-> EUC-JP conversion through JIS X 0208 codes.
#include "core/encoding/jeuc.h"

namespace {

std::uint8_t High(std::uint16_t code) { return static_cast<std::uint8_t>(code >> 8); }
std::uint8_t Low(std::uint16_t code) { return static_cast<std::uint8_t>(code & 0xFF); }
std::uint16_t Pair(int high, int low) { return static_cast<std::uint16_t>(((high & 0xFF) << 8) | (low & 0xFF)); }

void AppendCode(std::string& result, std::uint16_t code)
{
    if (High(code) != 0) result.push_back(static_cast<char>(High(code)));
    result.push_back(static_cast<char>(Low(code)));
}

// Both directions share one loop: a lead byte of the source encoding takes the next
// byte with it, whatever that byte is, and the pair goes through two code steps.
template <typename IsLead, typename MakeCode, typename Convert>
std::string ConvertText(std::string_view source, IsLead isLead, MakeCode makeCode, Convert convert)
{
    std::string result;
    result.reserve(source.size());
    for (std::size_t i = 0; i < source.size();) {
        const auto b = static_cast<std::uint8_t>(source[i]);
        if (!isLead(b) || i + 1 == source.size()) {
            result.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        const auto c = static_cast<std::uint8_t>(source[i + 1]);
        AppendCode(result, convert(makeCode(b, c)));
        i += 2;
    }
    return result;
}

} // namespace

bool IsEucKanaPrefix(std::uint8_t b) { return b == 0x8E; }
bool IsEucKanjiLead(std::uint8_t b) { return (b >= 0x90 && b <= 0x9F) || (b >= 0xA1 && b <= 0xFE); }
bool IsEucLeadByte(std::uint8_t b) { return IsEucKanaPrefix(b) || IsEucKanjiLead(b); }
bool IsEucKanjiTrail(std::uint8_t b) { return b >= 0xA1 && b <= 0xFE; }
bool IsSjisLeadByte(std::uint8_t b) { return (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::uint16_t EucToJis(std::uint16_t code)
{
    const std::uint8_t b = Low(code);
    const std::uint8_t c = High(code);
    if (IsEucKanjiLead(b)) return IsEucKanjiTrail(c) ? Pair(b - 0x80, c - 0x80) : c;
    if (IsEucKanaPrefix(b)) return c; // half-width katakana: Shift_JIS writes it as c alone
    return b; // no lead byte: it stands for itself
}

std::uint16_t JisToSjis(std::uint16_t code)
{
    const int r = High(code);
    const int k = Low(code);
    if (r == 0) return code;
    int t = k + 0x1F;
    int h = r / 2;
    if (r % 2 == 0) {
        h -= 1;
        t += 0x5E;
    }
    if (t >= 0x7F) t += 1;
    return Pair(h < 0x2F ? h + 0x71 : h + 0xB1, t);
}

std::uint16_t SjisToJis(std::uint16_t code)
{
    const int s = High(code);
    int t = Low(code);
    if (code == 0x8520) return 0x2121; // row 9 has no cell 0x20: taken as the ideographic space
    if (!IsSjisLeadByte(static_cast<std::uint8_t>(s)) || s == 0x80 || s >= 0xF0) return code;
    if (t < 0x1F) return static_cast<std::uint16_t>(t); // no cell: keep the control byte, drop the lead
    const int d = s <= 0x9F ? s - 0x70 : s - 0xB0;
    if (t >= 0x80) t -= 1;
    int r = 2 * d;
    if (t >= 0x9E)
        t -= 0x5E;
    else
        r -= 1;
    const int k = t - 0x1F;
    // Rows 9 and 10 carry the single-byte characters: row 9 the ASCII graphics,
    // row 10 the bytes 0xA1-0xFE.
    if (r == 0x2A) return static_cast<std::uint16_t>((k | 0x80) & 0xFF);
    if (r == 0x29) return static_cast<std::uint16_t>(k);
    return Pair(r, k);
}

std::uint16_t JisToEuc(std::uint16_t code)
{
    if (code < 0xA0) return code;
    if (code <= 0xDF) return Pair(0x8E, code);
    if (High(code) == 0) return code;
    return static_cast<std::uint16_t>(code | 0x8080);
}

std::string SjisToEuc(std::string_view Source)
{
    return ConvertText(
        Source, IsSjisLeadByte, [](int b, int c) { return Pair(b, c); },
        [](std::uint16_t code) { return JisToEuc(SjisToJis(code)); });
}

std::string EucToSjis(std::string_view Source)
{
    return ConvertText(
        Source, IsEucLeadByte, [](int b, int c) { return Pair(c, b); },
        [](std::uint16_t code) { return JisToSjis(EucToJis(code)); });
}
