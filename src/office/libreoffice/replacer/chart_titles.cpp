/*
 * Collects the titles of a chart, its diagram and its axes, then replaces text in them for one
 * needle after another. The constructor passes each possible owner to Add, which keeps the title,
 * its formatted strings and a UTF-16 copy of each string. Replace works on the copies and turns to
 * the chart only when something matched. Strings and pieces share their indexes, and that is how a
 * changed piece finds its formatted string.
 */
#include "office/libreoffice/replacer/chart_titles.h"

#include <com/sun/star/chart2/XAxis.hpp>
#include <com/sun/star/chart2/XCoordinateSystem.hpp>
#include <com/sun/star/chart2/XCoordinateSystemContainer.hpp>
#include <com/sun/star/chart2/XDiagram.hpp>
#include <com/sun/star/chart2/XTitled.hpp>

#include <utility>

#include "office/libreoffice/replacer/piece_text.h"
#include "office/libreoffice/replacer/refusal.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

}  // namespace

ChartTitles::ChartTitles(const Reference<css::chart2::XChartDocument>& chart, std::u16string name)
    : m_name(std::move(name)) {
    Add(chart);
    const Reference<css::chart2::XDiagram> diagram = chart->getFirstDiagram();
    if (!diagram.is()) {
        return;
    }
    Add(diagram);  // the subtitle
    const Reference<css::chart2::XCoordinateSystemContainer> systems(diagram, UNO_QUERY);
    if (!systems.is()) {
        return;
    }
    for (const Reference<css::chart2::XCoordinateSystem>& system :
         systems->getCoordinateSystems()) {
        for (sal_Int32 dimension = 0; dimension < system->getDimension(); ++dimension) {
            const sal_Int32 last = system->getMaximumAxisIndexByDimension(dimension);
            // The maximum index is itself a valid axis, hence <=: with last at 1, axes 0 and 1 are
            // both asked.
            for (sal_Int32 index = 0; index <= last; ++index) {
                Add(system->getAxisByDimension(dimension, index));
            }
        }
    }
}

void ChartTitles::Add(const Reference<css::uno::XInterface>& titled) {
    // Querying a null reference gives null again, so an absent axis ends here and the constructor
    // need not check for it.
    const Reference<css::chart2::XTitled> owner(titled, UNO_QUERY);
    if (!owner.is()) {
        return;
    }
    Title title{owner->getTitleObject(), {}, {}};
    if (!title.title.is()) {
        return;
    }
    title.strings = title.title->getText();
    for (const Reference<css::chart2::XFormattedString>& string : title.strings) {
        // A null string still gets an empty piece; leaving it out would shift the indexes of those
        // after it.
        title.pieces.push_back(string.is() ? ToU16(string->getString()) : std::u16string());
    }
    m_titles.push_back(std::move(title));
}

void ChartTitles::Replace(std::u16string_view needle, std::u16string_view value,
                          ReplaceOutcome& outcome) {
    for (Title& title : m_titles) {
        // A working copy, so that title.pieces remains what the new pieces are compared with.
        std::vector<std::u16string> pieces = title.pieces;
        const int count = ReplaceInPieces(pieces, needle, value);
        if (count == 0) {
            continue;
        }
        Step(outcome.problems, NamedText(texts::kOfficeChartTitle, m_name), [&] {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                // If only the second of two pieces differs, only strings[1] is set.
                if (pieces[i] != title.pieces[i]) {
                    title.strings[static_cast<sal_Int32>(i)]->setString(ToOUString(pieces[i]));
                }
            }
            // The title takes its strings again, so that the chart shows them.
            title.title->setText(title.strings);
            // Last, after the calls that can throw: a title that fails keeps its old pieces and is
            // not counted.
            title.pieces = std::move(pieces);
            outcome.replaced += count;
        });
    }
}

}  // namespace trovane::libreoffice
