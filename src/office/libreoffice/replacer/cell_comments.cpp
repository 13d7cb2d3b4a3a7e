/*
 * Reads the annotations of a sheet once, then replaces text in them for one needle after another.
 * The constructor stores each annotation's cell position, the text of its shape and a UTF-16 copy
 * of that text; Replace searches the copies, so an annotation without the needle is passed over
 * without asking LibreOffice. The copy is renewed with each replacement, which lets a later needle
 * match text that an earlier value brought in.
 */
#include "office/libreoffice/replacer/cell_comments.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XSheetAnnotation.hpp>
#include <com/sun/star/sheet/XSheetAnnotationShapeSupplier.hpp>
#include <com/sun/star/sheet/XSheetAnnotations.hpp>
#include <com/sun/star/sheet/XSheetAnnotationsSupplier.hpp>
#include <com/sun/star/table/CellAddress.hpp>

#include "office/libreoffice/replacer/literal_text.h"
#include "office/libreoffice/replacer/refusal.h"
#include "office/libreoffice/replacer/text_in_place.h"
#include "office/libreoffice/replacer/workbook_replacer.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

}  // namespace

CellComments::CellComments(const Reference<css::sheet::XSpreadsheet>& sheet) {
    const Reference<css::container::XIndexAccess> annotations(
        Reference<css::sheet::XSheetAnnotationsSupplier>(sheet, UNO_QUERY_THROW)->getAnnotations(),
        UNO_QUERY_THROW);
    const sal_Int32 count = annotations->getCount();
    for (sal_Int32 i = 0; i < count; ++i) {
        // A missing interface throws here, so one annotation that cannot be read ends the whole
        // construction instead of being left out unnoticed.
        const Reference<css::sheet::XSheetAnnotation> annotation(annotations->getByIndex(i),
                                                                 UNO_QUERY_THROW);
        const css::table::CellAddress cell = annotation->getPosition();
        const Reference<css::text::XText> text(
            Reference<css::sheet::XSheetAnnotationShapeSupplier>(annotation, UNO_QUERY_THROW)
                ->getAnnotationShape(),
            UNO_QUERY_THROW);
        m_comments.push_back({cell.Column, cell.Row, text, ToU16(text->getString())});
    }
}

void CellComments::Replace(std::u16string_view needle, std::u16string_view value,
                           const std::string& sheetName, ReplaceOutcome& outcome) {
    for (Comment& comment : m_comments) {
        if (FindOccurrences(comment.string, needle).empty()) {
            continue;
        }
        Step(outcome.problems,
             std::string(texts::kOfficeCellComment)
                 .append(sheetName)
                 .append("!")
                 .append(CellName(comment.column, comment.row)),
             [&] {
                 // The copy is assigned only once ReplaceInText has returned; when it throws, the
                 // copy keeps its former string. The count goes straight into outcome.replaced,
                 // which adds up over all comments.
                 comment.string =
                     ReplaceInText(comment.text, comment.string, needle, value, outcome.replaced);
             });
    }
}

}  // namespace trovane::libreoffice
