/*
 * Reads and changes single values in profile text without rebuilding the rest of it. The text is
 * split into lines that are views into it, Locate finds the section and the key among them, and
 * the lookup or the edit works from the indexes it returns; an edit copies the text around the
 * changed place byte for byte. The file functions put a whole-file read before this and, for a
 * change, an atomic write after it. The structure functions stand apart and turn bytes into a
 * value text and back.
 */
#include "core/settings/profile_file.h"

#include <cerrno>
#include <system_error>

#include "core/error/error.h"
#include "core/files/file_io.h"

namespace trovane {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Independent of the locale; bytes outside A to Z, including those of characters beyond ASCII,
// pass unchanged.
char AsciiLower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    // Without this return, substr would be called with npos and throw.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// One line of a profile text, with its line end.
struct ProfileLine {
    // Offsets into the whole profile text, so that everything before begin and after end can be
    // copied as it stands.
    std::size_t begin = 0;
    std::size_t end = 0;       // after the line end
    std::string_view content;  // without the line end
    std::string_view lineEnd;  // "\r\n", "\n" or empty at the end of the text
};

// The lines cover the text without gaps, each beginning where the one before ended. "a=1\r\nb"
// gives "a=1" from 0 to 5 with the end "\r\n", then "b" from 5 to 6 with an empty end.
std::vector<ProfileLine> SplitLines(std::string_view text) {
    std::vector<ProfileLine> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t newline = text.find('\n', begin);
        ProfileLine line;
        line.begin = begin;
        line.end = newline == std::string_view::npos ? text.size() : newline + 1;
        std::size_t contentEnd = newline == std::string_view::npos ? text.size() : newline;
        // A CR belongs to the line end only directly before an LF; elsewhere it stays in the
        // content. The comparison with begin keeps an empty first line from reading before the
        // text.
        if (newline != std::string_view::npos && contentEnd > begin &&
            text[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        line.content = text.substr(begin, contentEnd - begin);
        line.lineEnd = text.substr(contentEnd, line.end - contentEnd);
        lines.push_back(line);
        begin = line.end;
    }
    return lines;
}

// The section name of a "[name]" line; nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view content) {
    const std::string_view line = TrimBlanks(content);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = line.find(']');
    // Text after the bracket is ignored, and without a closing bracket the rest of the line is the
    // name. In "[ View ] x" the bracket is at 7, so the 6 characters from 1 are taken and trimmed
    // to "View".
    return TrimBlanks(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
}

// The key and value of a "key=value" line; nullopt for any other line.
std::optional<std::pair<std::string_view, std::string_view>> Entry(std::string_view content) {
    // The first equals sign divides the line, so "a=b=c" has the key "a" and the value "b=c".
    // Comment signs get no special treatment: ";a=1" is an entry with the key ";a".
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{TrimBlanks(content.substr(0, equals)), TrimBlanks(content.substr(equals + 1))};
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// Where the key's section and entry are in the lines.
struct Location {
    // An entry is found only inside a found section, and lastEntry is then set as well.
    std::optional<std::size_t> section;    // index of the section's line
    std::optional<std::size_t> entry;      // index of the key's line
    std::optional<std::size_t> lastEntry;  // index of the section's last entry line
};

Location Locate(const std::vector<ProfileLine>& lines, std::string_view section,
                std::string_view key) {
    Location found;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i].content)) {
            if (found.section) {
                // The next header ends the search, so a second section of the same name is not
                // looked at, even when the first lacks the key.
                break;
            }
            inSection = SameName(*name, section);
            if (inSection) {
                found.section = i;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (const auto entry = Entry(lines[i].content)) {
            // Goes on moving after the key is found, and passes over lines without an equals sign.
            // Blank lines that close a section therefore stay below an entry added after this one.
            found.lastEntry = i;
            if (!found.entry && SameName(entry->first, key)) {
                found.entry = i;
            }
        }
    }
    return found;
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    // Cannot be mistaken for a digit's value, so DecodeProfileStruct can reject the text by its
    // sign.
    return -1;
}

void AppendHexByte(std::string& out, std::uint8_t byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

}  // namespace

std::optional<std::string> FindProfileString(std::string_view profile, std::string_view section,
                                             std::string_view key) {
    const std::vector<ProfileLine> lines = SplitLines(profile);
    const Location found = Locate(lines, section, key);
    if (!found.entry) {
        return std::nullopt;
    }
    // The optional needs no check, since Locate sets the index only for a line that Entry could
    // divide.
    return std::string(Entry(lines[*found.entry].content)->second);
}

std::string SetProfileString(std::string_view profile, std::string_view section,
                             std::string_view key, std::string_view value) {
    const std::vector<ProfileLine> lines = SplitLines(profile);
    const Location found = Locate(lines, section, key);
    // Key and value go in as given, so neither may contain a line break, nor the key an equals
    // sign. Blanks around the value are not returned by a later lookup.
    std::string entry = std::string(key).append("=").append(value);
    std::string result;
    // The 8 covers the longest addition: two brackets, the two new line ends, and one more for a
    // last line that had none.
    result.reserve(profile.size() + entry.size() + section.size() + 8);
    if (found.entry) {
        const ProfileLine& line = lines[*found.entry];
        result.append(profile.substr(0, line.begin));
        result.append(entry);
        // The replaced line keeps its own kind of line end, so a file with bare LF stays that way
        // here.
        result.append(line.lineEnd.empty() ? std::string_view("\r\n") : line.lineEnd);
        result.append(profile.substr(line.end));
        return result;
    }
    if (found.section) {
        // A section without entries takes the new line directly below its header. Adding y=2 to
        // section A of "[A]\nx=1\n\n[B]\n" gives "[A]\nx=1\ny=2\r\n\n[B]\n".
        const ProfileLine& after = lines[found.lastEntry.value_or(*found.section)];
        result.append(profile.substr(0, after.begin));
        result.append(after.content);
        // When this was the last line and had no end, it needs one here, or the new entry would
        // run on from it.
        result.append(after.lineEnd.empty() ? std::string_view("\r\n") : after.lineEnd);
        result.append(entry).append("\r\n");
        result.append(profile.substr(after.end));
        return result;
    }
    result.append(profile);
    // Ends an open last line so that the header starts on its own line. An empty profile begins
    // directly with the header.
    if (!lines.empty() && lines.back().lineEnd.empty()) {
        result.append("\r\n");
    }
    result.append("[").append(section).append("]\r\n");
    result.append(entry).append("\r\n");
    return result;
}

std::string EncodeProfileStruct(std::span<const std::uint8_t> bytes) {
    std::string value;
    value.reserve(bytes.size() * 2 + 2);
    std::uint8_t checksum = 0;
    for (const std::uint8_t byte : bytes) {
        AppendHexByte(value, byte);
        // The cast wraps the sum: the bytes F0 and 20 add up to 110 in hexadecimal, which leaves
        // 10, so the value is "F02010". No bytes at all give "00".
        checksum = static_cast<std::uint8_t>(checksum + byte);
    }
    AppendHexByte(value, checksum);
    return value;
}

std::optional<std::vector<std::uint8_t>> DecodeProfileStruct(std::string_view value,
                                                             std::size_t size) {
    // This check also makes the length even and at least 2, so the loop can read digits in pairs
    // and there is a last byte to take as the checksum.
    if (value.size() != size * 2 + 2) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size + 1);
    for (std::size_t i = 0; i < value.size(); i += 2) {
        const int high = HexValue(value[i]);
        const int low = HexValue(value[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    const std::uint8_t stored = bytes.back();
    bytes.pop_back();
    std::uint8_t checksum = 0;
    for (const std::uint8_t byte : bytes) {
        checksum = static_cast<std::uint8_t>(checksum + byte);
    }
    if (checksum != stored) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadProfileString(const std::filesystem::path& file,
                                             std::string_view section, std::string_view key) {
    const Result<std::string> profile = ReadWholeFile(file);
    if (!profile) {
        // A missing or unreadable profile holds no values.
        return std::nullopt;
    }
    return FindProfileString(profile.value(), section, key);
}

Result<void> WriteProfileString(const std::filesystem::path& file, std::string_view section,
                                std::string_view key, std::string_view value) {
    std::string profile;
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is missing counts as present
    // and ends in the read error instead of being replaced. A status that cannot be determined
    // also leads to the read, and only a clear "not found" starts from an empty profile.
    if (std::filesystem::symlink_status(file, error).type() !=
        std::filesystem::file_type::not_found) {
        Result<std::string> read = ReadWholeFile(file);
        if (!read) {
            return read.error();
        }
        profile = std::move(read.value());
    }
    return WriteFileAtomically(file, SetProfileString(profile, section, key, value));
}

}  // namespace trovane
