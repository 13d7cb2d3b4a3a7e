/*
 * Converts a window placement between its struct, the 44-byte record and the hexadecimal text kept
 * in the settings file. Storing runs from struct to bytes to text to file, and reading goes back
 * the same way, with a missing or damaged value ending as nullopt. PlacementToBytes and
 * PlacementFromBytes mirror each other offset by offset, so a field moved in one must move in the
 * other or stored placements come back wrong.
 */
#include "core/settings/window_placement.h"

#include <algorithm>
#include <vector>

#include "core/settings/profile_file.h"
#include "core/settings/setting_folder.h"

namespace trovane {

namespace {

// Shifts fix the byte order whatever the machine uses: 44 (0x2C) is stored as 2C 00 00 00. The
// offset is not checked and may be at most 40, since four bytes are written.
void PutField(std::array<std::uint8_t, kPlacementSize>& bytes, std::size_t offset,
              std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint32_t GetField(const std::array<std::uint8_t, kPlacementSize>& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast comes before the shift because a byte would otherwise be promoted to signed
        // int, where 0xFF moved up by 24 bits does not fit.
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return value;
}

// Negative coordinates wrap modulo 2^32, so -1 is stored as FF FF FF FF, which GetSigned turns
// back into -1.
void PutSigned(std::array<std::uint8_t, kPlacementSize>& bytes, std::size_t offset,
               std::int32_t value) {
    PutField(bytes, offset, static_cast<std::uint32_t>(value));
}

std::int32_t GetSigned(const std::array<std::uint8_t, kPlacementSize>& bytes, std::size_t offset) {
    return static_cast<std::int32_t>(GetField(bytes, offset));
}

}  // namespace

std::array<std::uint8_t, kPlacementSize> PlacementToBytes(const WindowPlacement& placement) {
    std::array<std::uint8_t, kPlacementSize> bytes{};
    PutField(bytes, 0, placement.length);
    PutField(bytes, 4, placement.flags);
    PutField(bytes, 8, placement.showCmd);
    PutSigned(bytes, 12, placement.minPosition.x);
    PutSigned(bytes, 16, placement.minPosition.y);
    PutSigned(bytes, 20, placement.maxPosition.x);
    PutSigned(bytes, 24, placement.maxPosition.y);
    PutSigned(bytes, 28, placement.normalPosition.left);
    PutSigned(bytes, 32, placement.normalPosition.top);
    PutSigned(bytes, 36, placement.normalPosition.right);
    PutSigned(bytes, 40, placement.normalPosition.bottom);
    return bytes;
}

WindowPlacement PlacementFromBytes(const std::array<std::uint8_t, kPlacementSize>& bytes) {
    WindowPlacement placement;
    placement.length = GetField(bytes, 0);
    placement.flags = GetField(bytes, 4);
    placement.showCmd = GetField(bytes, 8);
    placement.minPosition = {GetSigned(bytes, 12), GetSigned(bytes, 16)};
    placement.maxPosition = {GetSigned(bytes, 20), GetSigned(bytes, 24)};
    // The braces fill the members in declaration order, so reordering PlacementRect would silently
    // swap the edges.
    placement.normalPosition = {GetSigned(bytes, 28), GetSigned(bytes, 32), GetSigned(bytes, 36),
                                GetSigned(bytes, 40)};
    return placement;
}

std::string EncodePlacement(const WindowPlacement& placement) {
    return EncodeProfileStruct(PlacementToBytes(placement));
}

std::optional<WindowPlacement> DecodePlacement(std::string_view value) {
    const std::optional<std::vector<std::uint8_t>> bytes =
        DecodeProfileStruct(value, kPlacementSize);
    if (!bytes) {
        return std::nullopt;
    }
    std::array<std::uint8_t, kPlacementSize> record{};
    // The decoder was asked for kPlacementSize bytes, so the copy fills the record exactly.
    std::copy(bytes->begin(), bytes->end(), record.begin());
    WindowPlacement placement = PlacementFromBytes(record);
    // A record that does not declare its own size is not one the system would apply.
    if (placement.length != kPlacementSize) {
        return std::nullopt;
    }
    return placement;
}

std::optional<WindowPlacement> ReadWindowPlacement(const std::filesystem::path& settingFolder,
                                                   std::string_view key) {
    const std::optional<std::string> value =
        ReadProfileString(settingFolder / kPlacementFileName, kPlacementSection, key);
    if (!value) {
        return std::nullopt;
    }
    return DecodePlacement(*value);
}

Result<void> WriteWindowPlacement(const std::filesystem::path& settingFolder, std::string_view key,
                                  const WindowPlacement& placement) {
    // This comes before the write because a file cannot be created in a folder that is gone.
    RemakeSettingFolder(settingFolder);
    return WriteProfileString(settingFolder / kPlacementFileName, kPlacementSection, key,
                              EncodePlacement(placement));
}

}  // namespace trovane
