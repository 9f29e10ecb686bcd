// A word's pitch as accent dictionaries draw it.
#include "core/language/pitch_pattern.h"

namespace {

// The small kana that are no mora of their own (ぁぃぅぇぉゃゅょゎ and their katakana).
bool JoinsThePrevious(std::string_view character)
{
    static constexpr std::string_view Small[]
        = {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ャ", "ュ", "ョ", "ヮ"};
    for (const std::string_view small : Small)
        if (character == small) return true;
    return false;
}

} // namespace

std::vector<std::string> Morae(std::string_view reading)
{
    std::vector<std::string> morae;
    for (std::size_t pos = 0; pos < reading.size();) {
        const auto lead = static_cast<unsigned char>(reading[pos]);
        // The lead byte alone tells how many bytes the character takes: き starts with 0xE3, so
        // three. For a character cut short at the end, substr gives what is left and pos then
        // passes the size, which ends the loop.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view character = reading.substr(pos, length);
        // きょう becomes きょ and う; a small kana that opens the reading has nothing to join and starts
        // a mora itself.
        if (JoinsThePrevious(character) && !morae.empty())
            morae.back() += character;
        else
            morae.emplace_back(character);
        pos += length;
    }
    return morae;
}

std::vector<bool> HighMorae(const PitchAccent& accent)
{
    if (accent.morae <= 0 || accent.nucleus < 0 || accent.nucleus > accent.morae) return {};
    std::vector<bool> high(static_cast<std::size_t>(accent.morae));
    for (std::int32_t mora = 0; mora < accent.morae; ++mora) {
        const bool beforeTheFall = accent.nucleus == 0 || mora < accent.nucleus;
        // mora counts from 0 and nucleus from 1, so mora < nucleus still takes in the nucleus. Of
        // three morae, nucleus 2 gives low, high, low; 0 gives low, high, high; 1 gives high, low,
        // low.
        high[static_cast<std::size_t>(mora)] = accent.nucleus == 1 ? mora == 0 : mora > 0 && beforeTheFall;
    }
    return high;
}
