/*
 * Converts between UTF-8 and wide strings that hold one whole character per element. Bytes that
 * are not valid UTF-8 become values from 0xDC80 to 0xDCFF, and BytesOf turns those back into the
 * same bytes. A file name with broken encoding therefore survives the trip through WideOf and back
 * unchanged.
 */
#include "WideText.h"

namespace {

// Added to a stray byte, this lands among the surrogates, which DecodeSequence rejects, so a stray
// byte cannot be confused with a decoded character.
constexpr wchar_t strayByte = 0xDC00;

// The length of the UTF-8 sequence that begins with `lead`, or 0.
int SequenceLength(unsigned char lead) {
    // 0xC0 and 0xC1 could begin only overlong forms, and leads above 0xF4 only characters beyond
    // 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The character the sequence at `at` encodes, or -1 when it is not the
// shortest form of a character that is not a surrogate.
long DecodeSequence(const std::string& bytes, size_t at, int length) {
    if (at + length > bytes.size()) return -1;
    static const long leadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
    static const long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    long character = static_cast<unsigned char>(bytes[at]) & leadMask[length];
    for (int index = 1; index < length; ++index) {
        unsigned char next = static_cast<unsigned char>(bytes[at + index]);
        if ((next & 0xC0) != 0x80) return -1;
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
        character = character << 6 | (next & 0x3F);
    }
    bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    // The bytes E0 80 80 decode to 0, which is below 0x800 and so is refused as overlong.
    return character < smallest[length] || character > 0x10FFFF || surrogate ? -1 : character;
}

void AppendUtf8(std::string& bytes, unsigned long character) {
    if (character < 0x80) {
        bytes += static_cast<char>(character);
        return;
    }
    int length = character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
    static const unsigned char leadBits[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // The lead byte takes the topmost bits, and the loop adds the rest six at a time: 0xE9 gives
    // C3, then A9.
    bytes += static_cast<char>(leadBits[length] | (character >> (6 * (length - 1))));
    for (int index = length - 2; index >= 0; --index) bytes += static_cast<char>(0x80 | ((character >> (6 * index)) & 0x3F));
}

}  // namespace

std::wstring WideOf(const std::string& bytes) {
    std::wstring text;
    for (size_t at = 0; at < bytes.size();) {
        unsigned char lead = static_cast<unsigned char>(bytes[at]);
        int length = SequenceLength(lead);
        long character = lead < 0x80 ? lead : length ? DecodeSequence(bytes, at, length) : -1;
        if (character < 0) {
            text += static_cast<wchar_t>(strayByte + lead);
            // Only the one byte is skipped, so a valid character right after it is still found: C3
            // 41 gives 0xDCC3 and then 'A'.
            ++at;
        } else {
            text += static_cast<wchar_t>(character);
            at += lead < 0x80 ? 1 : length;
        }
    }
    return text;
}

std::string BytesOf(const std::wstring& text) {
    std::string bytes;
    for (wchar_t character : text) {
        unsigned long value = static_cast<unsigned long>(character);
        // The range starts at 0x80 because ASCII bytes always decode and are never stray.
        if (value >= strayByte + 0x80 && value <= strayByte + 0xFF)
            bytes += static_cast<char>(value - strayByte);
        else
            AppendUtf8(bytes, value > 0x10FFFF ? 0xFFFD : value);
    }
    return bytes;
}
