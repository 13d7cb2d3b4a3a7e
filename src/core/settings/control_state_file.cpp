/*
 * Converts between control lines and the bytes of a control-state file, and decides which controls
 * get a line. Writing cuts each field first and then escapes it one byte for one, so the length
 * limits also hold for the bytes in the file. Reading is a single pass that gathers up to three
 * fields and adds a line at each LF, undoing the escapes as it goes.
 */
#include "core/settings/control_state_file.h"

#include <climits>
#include <cstdint>

#include "core/text/ascii_case.h"
#include "core/text/utf8_cut.h"

namespace trovane {

namespace {

// CR and LF of a class name or a state text as the bytes 0x01 and 0x02, so that the field stays
// on its line.
std::string EscapeStateText(std::string_view text) {
    std::string escaped(text);
    for (char& ch : escaped) {
        if (ch == '\r') {
            ch = kEscapedCr;
        } else if (ch == '\n') {
            ch = kEscapedLf;
        }
    }
    return escaped;
}

// How much of each field the reader gathers: its limit and room for the rest of a character cut
// there, so that a line of any length costs no more than that.
constexpr std::size_t kFieldCapacity[3] = {kMaxReadTextBytes + 4, kMaxReadClassBytes + 4,
                                           kMaxReadTextBytes + 4};

}  // namespace

std::filesystem::path ControlStateFilePath(const std::filesystem::path& settingFolder,
                                           std::string_view key) {
    // The ending is appended to the text of the key, so a key with a dot keeps all of it: "a.b"
    // gives "a.b.txt".
    return settingFolder / std::string(key).append(".txt");
}

bool IsControlClass(std::string_view className, std::string_view lowerName) {
    return EqualsIgnoringAsciiCase(className, lowerName);
}

bool IsStateLineWritten(const ControlStateLine& line) {
    // The mask also catches identifiers held as negative numbers: -1 becomes 65535 and -3 becomes
    // 65533.
    const int id = line.id & 0xFFFF;
    if (id == kUnnamedControlId || id == kUnnamedControlIdAlt) {
        return false;
    }
    // Up-down controls carry the text "Spin1" and no state worth keeping.
    return IsControlClass(line.className, "combobox") || IsControlClass(line.className, "button") ||
           !EqualsIgnoringAsciiCase(line.text, "spin1");
}

std::string FormatControlStates(const std::vector<ControlStateLine>& lines) {
    std::string bytes;
    for (const ControlStateLine& line : lines) {
        bytes.append(std::to_string(line.id));
        bytes += kStateSeparator;
        bytes.append(EscapeStateText(CutUtf8ToBytes(line.className, kMaxClassNameBytes)));
        bytes += kStateSeparator;
        bytes.append(EscapeStateText(CutUtf8ToBytes(line.text, kMaxWindowTextBytes)));
        bytes.append("\r\n");
    }
    return bytes;
}

int ParseStateNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // Digits past this bound are still consumed but no longer added, so value stays below
        // 21474836490 and cannot overflow 64 bits. The bound is one above INT_MAX so that
        // "-2147483648" is still read exactly.
        if (value <= static_cast<std::int64_t>(INT_MAX) + 1) {
            value = value * 10 + (text[pos] - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

std::vector<ControlStateLine> ParseControlStates(std::string_view bytes) {
    std::vector<ControlStateLine> lines;
    std::string fields[3];
    int field = 0;
    for (const char byte : bytes) {
        // Dropping CR makes CR LF and a bare LF end a line alike. A CR that belongs to a text
        // arrives as kEscapedCr and is not affected.
        if (byte == '\r') {
            continue;
        }
        if (byte == '\n') {
            // An empty line also gives an entry, with identifier 0 and empty texts.
            ControlStateLine line;
            line.id = ParseStateNumber(fields[0]);
            // Up to 787 bytes were gathered, so the cut to 783 still sees the whole of a character
            // that crosses the limit.
            line.className = std::string(CutUtf8ToBytes(fields[1], kMaxReadClassBytes));
            line.text = std::string(CutUtf8ToBytes(fields[2], kMaxReadTextBytes));
            lines.push_back(std::move(line));
            for (std::string& text : fields) {
                text.clear();
            }
            field = 0;
            continue;
        }
        if (byte == kStateSeparator) {
            // The index stops at 2, which keeps it inside the array and lets the text run on: "5
            // ESC Edit ESC a ESC b" gives the text "ab" when the blanks shown here are left out.
            if (field < 2) {
                ++field;
            }
            continue;
        }
        // Bytes beyond the capacity are passed over, while separators and line ends are still
        // recognised above, so an overlong field does not disturb the next one.
        if (fields[field].size() < kFieldCapacity[field]) {
            fields[field] += byte == kEscapedCr ? '\r' : byte == kEscapedLf ? '\n' : byte;
        }
    }
    return lines;
}

}  // namespace trovane
