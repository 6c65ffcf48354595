// Windows-1252, the corpus's character set: conversion to and from Unicode,
// and the corpus's upper-casing rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The Unicode character of a Windows-1252 byte. The five bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// controls of the same value, as browsers do.
char32_t Cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a Unicode character, or -1 when it has none.
int UnicodeToCp1252(char32_t ch);

// The capital of a Windows-1252 byte: a-z, the accented small letters
// 0xE0-0xFE (except 0xF7), and 0x9A, 0x9C, 0x9E, 0xFF. Every other byte,
// 0xB5 (micro) and 0xDF (sharp s) among them, stays as it is.
unsigned char UpperCp1252(unsigned char byte);

// The base letter of an accented capital: À Á Â Ã Ä Å as A, Ç as C, È É Ê Ë
// as E, Ì Í Î Ï as I, Ñ as N, Ò Ó Ô Õ Ö Ø as O, Ù Ú Û Ü as U, Ý Ÿ as Y, Š as
// S, Ž as Z. Every other byte stays, Æ, Œ, ß, Ð and Þ among them (they have
// no one-letter base), and so do the small letters: fold after upper-casing.
unsigned char AccentFoldCp1252(unsigned char byte);

// UpperCp1252, then AccentFoldCp1252.
inline unsigned char UpperFoldCp1252(unsigned char byte)
{
    return AccentFoldCp1252(UpperCp1252(byte));
}

// Upper-cases every byte in place; the length never changes.
void UpperCaseCp1252(std::string& text);

std::string Cp1252ToUtf8(std::string_view text);
std::wstring Cp1252ToWide(std::string_view text);

// nullopt when the input is not valid UTF-8 or holds a character that
// Windows-1252 cannot represent: no substitute byte is ever produced.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);
std::optional<std::string> WideToCp1252(std::wstring_view text);
