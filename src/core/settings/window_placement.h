// A window's placement as windowpos.ini keeps it: a 44-byte record of little-endian 32-bit fields,
// stored under the section "WindowPlacement" with one key per window.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/error/error.h"

namespace trovane {

inline constexpr char kPlacementFileName[] = "windowpos.ini";
inline constexpr char kPlacementSection[] = "WindowPlacement";
inline constexpr std::size_t kPlacementSize = 44;

// Show states of the record.
inline constexpr std::uint32_t kShowNormal = 1;
inline constexpr std::uint32_t kShowMinimized = 2;
inline constexpr std::uint32_t kShowMaximized = 3;

struct PlacementPoint {
    std::int32_t x = -1;
    std::int32_t y = -1;
    bool operator==(const PlacementPoint&) const = default;
};

struct PlacementRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool operator==(const PlacementRect&) const = default;
};

struct WindowPlacement {
    std::uint32_t length = kPlacementSize;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = kShowNormal;
    PlacementPoint minPosition;
    PlacementPoint maxPosition;
    // The restored (neither minimised nor maximised) window.
    PlacementRect normalPosition;
    bool operator==(const WindowPlacement&) const = default;
};

std::array<std::uint8_t, kPlacementSize> PlacementToBytes(const WindowPlacement& placement);
WindowPlacement PlacementFromBytes(const std::array<std::uint8_t, kPlacementSize>& bytes);

// The 90 hexadecimal digits of the value, checksum last.
std::string EncodePlacement(const WindowPlacement& placement);
// nullopt for a value of another size, a wrong checksum or a record whose length is not 44.
std::optional<WindowPlacement> DecodePlacement(std::string_view value);

// The placement stored for the window key in windowpos.ini of the settings folder; nullopt when
// there is none or it is damaged.
std::optional<WindowPlacement> ReadWindowPlacement(const std::filesystem::path& settingFolder,
                                                   std::string_view key);
// Stores it under the key, keeping the file's other entries; a settings folder that went away is
// made again.
Result<void> WriteWindowPlacement(const std::filesystem::path& settingFolder, std::string_view key,
                                  const WindowPlacement& placement);

}  // namespace trovane
