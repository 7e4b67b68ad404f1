/*
 * Converts text between UTF-8 and Latin-1 byte by byte. Decoding keeps only code points up to
 * U+00FF and skips malformed input; encoding widens each byte of 0x80 or above into two UTF-8
 * bytes.
 */
#include "platform/Latin1.h"

#include <cstdint>

namespace platform {

namespace {

// Length of the sequence a lead byte starts; 0 for a byte that cannot lead.
int SequenceLength(uint8_t lead) {
    // Continuation bytes 0x80 to 0xBF, and 0xC0, 0xC1 and 0xF5 upward, all fall through to 0.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string Utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const uint8_t lead = static_cast<uint8_t>(utf8[i]);
        const int length = SequenceLength(lead);
        if (length == 0) {
            ++i;
            continue;
        }
        bool whole = i + length <= utf8.size();
        for (int k = 1; whole && k < length; ++k)
            whole = (static_cast<uint8_t>(utf8[i + k]) & 0xC0) == 0x80;
        // On a short or broken sequence only the lead byte is skipped; the bytes after it are
        // retried, and stray continuation bytes then drop out one at a time.
        if (!whole) {
            ++i;
            continue;
        }
        // Only the one- and two-byte forms up to U+00FF fit.
        if (length == 1) {
            out.push_back(static_cast<char>(lead));
        } else if (length == 2 && lead <= 0xC3) {
            // Leads 0xC2 and 0xC3 cover U+0080 to U+00FF: C3 A9 gives (3 << 6) | 0x29 = 0xE9;
            // longer sequences are consumed and dropped.
            const uint8_t trail = static_cast<uint8_t>(utf8[i + 1]);
            out.push_back(static_cast<char>(((lead & 0x03) << 6) | (trail & 0x3F)));
        }
        i += length;
    }
    return out;
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() * 2);
    for (const char c : latin1) {
        const uint8_t byte = static_cast<uint8_t>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            // The reverse mapping: 0xE9 becomes 0xC0 | 3 = 0xC3 followed by 0x80 | 0x29 = 0xA9.
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

}  // namespace platform
