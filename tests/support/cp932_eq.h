// Byte-exact comparison of table texts that reads as text when it fails:
//     EXPECT_THAT(table.Cell(1, 0), Cp932Eq(Sjis("工程番号")));
// fails with  Expected: reads "工程番号"  and the actual bytes followed by  which reads "工程名".
#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/table/grid_table.h"
#include "support/readable_text.h"

namespace trovane::testing {

namespace readable_detail {

inline std::string Readable(const std::string& text) {
    return ReadableCp932(text);
}
inline std::string Readable(const GridRow& row) {
    return ReadableRow(row, SIZE_MAX);
}
inline std::string Readable(const std::vector<GridRow>& rows) {
    return ReadableRows(rows);
}

template <typename Bytes>
class Cp932EqMatcher : public ::testing::MatcherInterface<const Bytes&> {
  public:
    explicit Cp932EqMatcher(Bytes expected) : m_expected(std::move(expected)) {}

    bool MatchAndExplain(const Bytes& actual,
                         ::testing::MatchResultListener* listener) const override {
        if (actual == m_expected) {
            return true;
        }
        *listener << "which reads " << Readable(actual);
        return false;
    }
    void DescribeTo(std::ostream* os) const override { *os << "reads " << Readable(m_expected); }
    void DescribeNegationTo(std::ostream* os) const override {
        *os << "does not read " << Readable(m_expected);
    }

  private:
    Bytes m_expected;
};

}  // namespace readable_detail

// Equal to these bytes: a cell, a row or rows.
inline ::testing::Matcher<const std::string&> Cp932Eq(std::string expected) {
    return ::testing::MakeMatcher(
        new readable_detail::Cp932EqMatcher<std::string>(std::move(expected)));
}
inline ::testing::Matcher<const GridRow&> Cp932Eq(GridRow expected) {
    return ::testing::MakeMatcher(
        new readable_detail::Cp932EqMatcher<GridRow>(std::move(expected)));
}
inline ::testing::Matcher<const std::vector<GridRow>&> Cp932Eq(std::vector<GridRow> expected) {
    return ::testing::MakeMatcher(
        new readable_detail::Cp932EqMatcher<std::vector<GridRow>>(std::move(expected)));
}

}  // namespace trovane::testing
