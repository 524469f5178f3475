/*
 * Converts between bytes and base64 text, three bytes to four characters, with = as padding.
 */
#include "server/Base64.h"

namespace server {

namespace {
const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string Base64::Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts through uint8_t keep a byte above 0x7f from being sign-extended over its
        // neighbours where char is signed.
        unsigned v = (unsigned(uint8_t(bytes[i])) << 16) | (unsigned(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        for (int k = 3; k >= 0; --k) out.push_back(kAlphabet[(v >> (6 * k)) & 63]);
    }
    size_t left = bytes.size() - i;
    if (left) {
        // One byte left gives two characters and two give three; "A" (0x41) becomes "QQ==".
        unsigned v = unsigned(uint8_t(bytes[i])) << 16;
        if (left == 2) v |= unsigned(uint8_t(bytes[i + 1])) << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(left == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Base64::Decode(const std::string& text) {
    std::string out;
    unsigned acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const char* at = nullptr;
        for (const char* p = kAlphabet; *p; ++p)
            if (*p == c) at = p;
        if (!at) return std::nullopt;
        // Old bits may run off the top of acc: fewer than 8 are pending after each round, and only
        // those and the new 6 are used.
        acc = (acc << 6) | unsigned(at - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((acc >> bits) & 0xff));
        }
    }
    return out;
}

} // namespace server
