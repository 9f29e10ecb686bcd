#pragma once
// Conversion between Shift_JIS (what the user types and reads) and EUC-JP (what the
// dictionary holds), through the JIS X 0208 row-and-cell code, by arithmetic alone.
//
// Codes are 16-bit: a two-byte code holds its first byte in the high half, a one-byte
// code has a zero high half. EucToJis alone takes its EUC-JP pair the other way round
// (first byte low, second byte high), as the string loop forms it.
//
// Inputs that have no natural answer, decided here once:
// - A lead byte that is the last byte of the text has no partner. It is copied to the
//   result unchanged, like any byte that cannot start a pair, so nothing is lost and
//   nothing is read past the end.
// - A Shift_JIS lead byte 0x81-0x9F or 0xE0-0xEF followed by a byte 0x00-0x1E (a
//   control byte, which no Shift_JIS character uses as its second byte) gives that
//   second byte alone: the lead is dropped, as EUC-JP drops a lead byte followed by a
//   byte that is no trail byte. The pair is still consumed as one unit.

#include <cstdint>
#include <string>
#include <string_view>

bool IsEucKanaPrefix(std::uint8_t b);
bool IsEucKanjiLead(std::uint8_t b);
bool IsEucLeadByte(std::uint8_t b);
bool IsEucKanjiTrail(std::uint8_t b);
bool IsSjisLeadByte(std::uint8_t b);

std::uint16_t EucToJis(std::uint16_t code);
std::uint16_t JisToSjis(std::uint16_t code);
std::uint16_t SjisToJis(std::uint16_t code);
std::uint16_t JisToEuc(std::uint16_t code);

/// Shift_JIS text to EUC-JP text; never fails, every byte string converts.
std::string SjisToEuc(std::string_view Source);
/// EUC-JP text to Shift_JIS text; never fails, every byte string converts.
std::string EucToSjis(std::string_view Source);
