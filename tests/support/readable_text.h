// Table texts as a failing comparison shows them: CP932 read as UTF-8, so that a reader sees
// "工程番号" rather than "\x8D\x48\x92\xF6...". Found by gtest through PrintTo and, in the widget
// tests (built with Qt Test), by QCOMPARE through toString.
#pragma once

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/grid_table.h"
#include "core/text/cp932_conversion.h"

namespace trovane::testing {

namespace readable_detail {

inline void AppendHexByte(std::string& out, unsigned char byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
}

// Control characters, quotes and backslashes escaped as in a C string.
inline void AppendEscaped(std::string& out, std::string_view utf8) {
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    AppendHexByte(out, byte);
                } else {
                    out += ch;
                }
        }
    }
}

}  // namespace readable_detail

// The text in quotes, read as CP932; a byte that starts no CP932 character is shown as \xNN.
// Where the text would not come back to the same bytes from Unicode (the NEC row 13 duplicates,
// say), two different cells read alike, so the bytes follow: "≒" (87 90).
inline std::string ReadableCp932(std::string_view bytes) {
    std::string out = "\"";
    bool exact = true;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const Result<std::string> whole = cp932::ToUtf8(rest);
        if (whole) {
            readable_detail::AppendEscaped(out, whole.value());
            break;
        }
        const std::size_t bad = std::min(whole.error().offset(), rest.size() - 1);
        if (const Result<std::string> before = cp932::ToUtf8(rest.substr(0, bad))) {
            readable_detail::AppendEscaped(out, before.value());
        } else {
            for (const char ch : rest.substr(0, bad)) {
                readable_detail::AppendHexByte(out, static_cast<unsigned char>(ch));
            }
        }
        readable_detail::AppendHexByte(out, static_cast<unsigned char>(rest[bad]));
        rest.remove_prefix(bad + 1);
        exact = false;  // the escapes already show the bytes that matter
    }
    out += '"';
    if (exact) {
        const Result<std::string> utf8 = cp932::ToUtf8(bytes);
        const Result<std::string> back =
            utf8 ? cp932::FromUtf8(utf8.value()) : Result<std::string>(utf8.error());
        const bool roundTrips = back && back.value() == bytes;
        if (!roundTrips) {
            out += " (";
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%s%02X", i == 0 ? "" : " ",
                              static_cast<unsigned char>(bytes[i]));
                out += hex;
            }
            out += ')';
        }
    }
    return out;
}

// { "a", "b" }, with at most `maxCells` cells and then how many are left out.
inline std::string ReadableRow(const GridRow& row, std::size_t maxCells = 16) {
    std::string out = "{";
    for (std::size_t c = 0; c < row.size() && c < maxCells; ++c) {
        out += c == 0 ? " " : ", ";
        out += ReadableCp932(row[c]);
    }
    if (row.size() > maxCells) {
        out += ", ... " + std::to_string(row.size() - maxCells) + " more cells";
    }
    out += row.empty() ? "}" : " }";
    return out;
}

// One row a line, numbered as the table numbers them; a large table shows its first 40 rows.
inline std::string ReadableRows(const std::vector<GridRow>& rows) {
    constexpr std::size_t kMaxRows = 40;
    std::string out = std::to_string(rows.size()) + " rows {\n";
    for (std::size_t r = 0; r < rows.size() && r < kMaxRows; ++r) {
        out += "  " + std::to_string(r) + ": " + ReadableRow(rows[r]) + "\n";
    }
    if (rows.size() > kMaxRows) {
        out += "  ... " + std::to_string(rows.size() - kMaxRows) + " more rows\n";
    }
    out += "}";
    return out;
}

inline std::string ReadableTable(const GridTable& table) {
    std::vector<GridRow> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        rows.push_back(table.Row(r));
    }
    return std::to_string(table.ColCount()) + " columns, " + ReadableRows(rows);
}

}  // namespace trovane::testing

namespace trovane {

// gtest finds it beside GridTable; a row (a std::vector) it prints with escaped bytes, which is
// what Cp932Eq (support/cp932_eq.h) is for.
inline void PrintTo(const GridTable& table, std::ostream* os) {
    *os << testing::ReadableTable(table);
}

}  // namespace trovane

#if __has_include(<QTest>)
#include <QTest>

namespace trovane {

// QCOMPARE finds it beside GridTable.
inline char* toString(const GridTable& table) {
    return qstrdup(testing::ReadableTable(table).c_str());
}

}  // namespace trovane

// Qt Test shows neither strings nor vectors of its own; here strings are table texts (CP932).
template <>
inline char* QTest::toString<std::string>(const std::string& bytes) {
    return qstrdup(trovane::testing::ReadableCp932(bytes).c_str());
}

template <>
inline char* QTest::toString<trovane::GridRow>(const trovane::GridRow& row) {
    return qstrdup(trovane::testing::ReadableRow(row).c_str());
}

template <>
inline char* QTest::toString<std::vector<trovane::GridRow>>(
    const std::vector<trovane::GridRow>& rows) {
    return qstrdup(trovane::testing::ReadableRows(rows).c_str());
}
#endif
