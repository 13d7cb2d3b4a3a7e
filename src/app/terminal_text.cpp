/*
 * Copies the text byte by byte and writes control characters as visible escapes on the way.
 */
#include "app/terminal_text.h"

#include <cstdio>

namespace trovane {

std::string TerminalText(std::string_view text, bool keepLineBreaks) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char escape[8];
        if (byte == '\n' && keepLineBreaks) {
            shown.push_back('\n');
        } else if (byte == '\n') {
            shown.append("\\n");
        } else if (byte == '\r') {
            shown.append("\\r");
        } else if (byte == '\t') {
            shown.append("\\t");
        } else if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown.append(escape);
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            std::snprintf(escape, sizeof escape, "\\u%04x",
                          static_cast<unsigned char>(text[i + 1]));
            shown.append(escape);
            // The second byte is already in the escape.
            ++i;
        } else {
            shown.push_back(static_cast<char>(byte));
        }
    }
    return shown;
}

}  // namespace trovane
