// Profile files ("name.ini"): sections in brackets, "key=value" lines. Section and key names are
// compared without regard to ASCII case, the first of equal names counts, and writing a value keeps
// every other line of the file as it was. Structures are stored as their bytes in hexadecimal with
// a checksum, so that a damaged value is recognised.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"

namespace trovane {

// The value of the key in the section of the profile text, without the blanks around it; nullopt
// when the section or the key is missing.
std::optional<std::string> FindProfileString(std::string_view profile, std::string_view section,
                                             std::string_view key);

// The profile text with the key set to value: the key's line replaced in place, or added after the
// section's last entry, or the section added at the end. New lines end in CR LF.
std::string SetProfileString(std::string_view profile, std::string_view section,
                             std::string_view key, std::string_view value);

// Every byte as two upper-case hexadecimal digits, then the checksum byte (the sum of the bytes
// modulo 256) the same way.
std::string EncodeProfileStruct(std::span<const std::uint8_t> bytes);

// The bytes of a value made by EncodeProfileStruct; nullopt when it does not hold exactly size
// bytes and the checksum, or the checksum does not match.
std::optional<std::vector<std::uint8_t>> DecodeProfileStruct(std::string_view value,
                                                             std::size_t size);

// The key's value in the profile file; nullopt when the file or the value is not there or cannot
// be read.
std::optional<std::string> ReadProfileString(const std::filesystem::path& file,
                                             std::string_view section, std::string_view key);

// Sets the key in the profile file, written whole under a temporary name and renamed over it. A
// file that is there but cannot be read is left alone (writing would lose its other entries).
Result<void> WriteProfileString(const std::filesystem::path& file, std::string_view section,
                                std::string_view key, std::string_view value);

}  // namespace trovane
