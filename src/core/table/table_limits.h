// How large a table may be. A table is held whole in memory, every cell a string of its own: a
// small file must not be able to claim gigabytes (one line of commas and many empty lines make a
// square table), so a table beyond these limits is refused before it is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/error/error.h"
#include "texts.h"

namespace trovane {

inline constexpr std::int64_t kMaxTableRows = 1'000'000;
inline constexpr std::int64_t kMaxTableColumns = 1'000;
inline constexpr std::int64_t kMaxTableCells = 5'000'000;
// The most CP932 bytes a cell takes from the keyboard, a paste or a CSV import (a document may
// hold longer ones, which stay as they are).
inline constexpr std::size_t kMaxCellBytes = 260;

// Whether a table of that size is within the limits; beyond them, an error whose cause gives
// its size and the limits.
inline Result<void> CheckTableSize(std::int64_t rows, std::int64_t columns) {
    if (rows <= kMaxTableRows && columns <= kMaxTableColumns && rows * columns <= kMaxTableCells) {
        return {};
    }
    return Error(std::string(texts::kTableTooLarge)
                     .append(" (")
                     .append(std::to_string(rows))
                     .append(texts::kTableRows)
                     .append(" × ")
                     .append(std::to_string(columns))
                     .append(texts::kTableColumns)
                     .append("。")
                     .append(texts::kTableLimits)
                     .append(std::to_string(kMaxTableRows))
                     .append(texts::kTableRows)
                     .append("、")
                     .append(std::to_string(kMaxTableColumns))
                     .append(texts::kTableColumns)
                     .append("、")
                     .append(std::to_string(kMaxTableCells))
                     .append(texts::kTableCells)
                     .append(")"));
}

}  // namespace trovane
