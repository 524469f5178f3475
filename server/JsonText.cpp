/*
 * Writes a text as a quoted JSON string, escaping quotes, backslashes and control characters and
 * copying other bytes unchanged.
 */
#include "server/JsonText.h"

namespace server {

void JsonText::AppendQuoted(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out.push_back('"');
    // Most texts need no escape: append them whole.
    size_t plain = 0;
    while (plain < s.size()) {
        // Unsigned, since the bytes of a non-ASCII character could otherwise be negative and pass
        // for control characters.
        unsigned char c = static_cast<unsigned char>(s[plain]);
        if (c < 0x20 || c == '"' || c == '\\') break;
        ++plain;
    }
    out.append(s.data(), plain);
    for (char ch : s.substr(plain)) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 0x20) {
            out += "\\u00";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        } else {
            out.push_back(ch);
        }
    }
    out.push_back('"');
}

} // namespace server
