// The titles of a chart: its main title, its subtitle and the title of each axis. Each is a list of
// strings of their own format (Excel's runs), which a placeholder may run across.
#pragma once

#include <com/sun/star/chart2/XChartDocument.hpp>
#include <com/sun/star/chart2/XFormattedString.hpp>
#include <com/sun/star/chart2/XTitle.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/office/office_engine.h"

namespace trovane::libreoffice {

class ChartTitles {
  public:
    // Reads the titles once for the file. name: the chart's, for the user. Throws
    // css::uno::Exception.
    ChartTitles(const css::uno::Reference<css::chart2::XChartDocument>& chart, std::u16string name);

    // Each refused title becomes a problem.
    void Replace(std::u16string_view needle, std::u16string_view value, ReplaceOutcome& outcome);

  private:
    struct Title {
        css::uno::Reference<css::chart2::XTitle> title;
        css::uno::Sequence<css::uno::Reference<css::chart2::XFormattedString>> strings;
        std::vector<std::u16string> pieces;
    };

    void Add(const css::uno::Reference<css::uno::XInterface>& titled);

    std::u16string m_name;
    std::vector<Title> m_titles;
};

}  // namespace trovane::libreoffice
