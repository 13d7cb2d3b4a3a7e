/*
 * Switches a document's change recording off before a replacement and on again after it, except in
 * a workbook that would lose something by it. The constructor reads the document's state once and
 * decides whether recording must stay; Pause and Resume then go by those flags alone. Resume acts
 * only after a Pause that took effect, so a document that never recorded is not made to.
 */
#include "office/libreoffice/replacer/change_recording.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/SequenceOutputStream.hpp>
#include <com/sun/star/io/XSequenceOutputStream.hpp>

#include <string_view>

#include "office/libreoffice/replacer/refusal.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

constexpr char kRecordChanges[] = "RecordChanges";

// Whether Calc holds recorded changes: its API does not tell, but its flat file format lists each
// one with the date and author of the change. Written to memory, only for a workbook that records.
bool HoldsRecordedChanges(const Reference<css::lang::XComponent>& workbook,
                          const Reference<css::uno::XComponentContext>& context) {
    const Reference<css::io::XSequenceOutputStream> stream =
        css::io::SequenceOutputStream::create(context);
    Sequence<css::beans::PropertyValue> arguments(2);
    arguments.getArray()[0].Name = "FilterName";
    arguments.getArray()[0].Value <<= rtl::OUString("OpenDocument Spreadsheet Flat XML");
    arguments.getArray()[1].Name = "OutputStream";
    arguments.getArray()[1].Value <<= Reference<css::io::XOutputStream>(stream, UNO_QUERY_THROW);
    // With "private:stream" the filter writes into the OutputStream argument, and storeToURL,
    // unlike storeAsURL, leaves the document's own location as it is.
    Reference<css::frame::XStorable>(workbook, UNO_QUERY_THROW)
        ->storeToURL("private:stream", arguments);
    const Sequence<sal_Int8> bytes = stream->getWrittenBytes();
    const std::string_view flat(reinterpret_cast<const char*>(bytes.getConstArray()),
                                static_cast<std::size_t>(bytes.getLength()));
    // Cell text cannot cause a false match: XML content has its "<" written as "&lt;", so only a
    // real element matches.
    return flat.find("<office:change-info>") != std::string_view::npos;
}

}  // namespace

ChangeRecording::ChangeRecording(const Reference<css::lang::XComponent>& document, bool workbook,
                                 const Reference<css::uno::XComponentContext>& context)
    : m_document(document, UNO_QUERY_THROW) {
    // The extraction leaves m_records at false when the value is not a boolean; Pause and Resume
    // then do nothing.
    m_document->getPropertyValue(kRecordChanges) >>= m_records;
    if (m_records && workbook) {
        bool protectedRecording = false;
        m_document->getPropertyValue("IsRecordChangesProtected") >>= protectedRecording;
        // The order matters for cost: a protected recording already decides the answer, and the
        // export of the whole workbook is skipped.
        m_keep = protectedRecording || HoldsRecordedChanges(document, context);
    }
}

void ChangeRecording::Pause(std::vector<OfficeProblem>& problems) {
    if (!m_records) {
        return;
    }
    if (m_keep) {
        // Once for the file: the pairs after it are recorded the same way.
        if (!m_told) {
            problems.push_back({texts::kOfficeChangeRecording, texts::kOfficeChangesStayRecorded});
            m_told = true;
        }
        return;
    }
    Step(problems, texts::kOfficeChangeRecording, [&] {
        m_document->setPropertyValue(kRecordChanges, Any(false));
        // Set after the property call, so that a refused switch leaves m_paused false and Resume
        // does not touch the document.
        m_paused = true;
    });
}

void ChangeRecording::Resume(std::vector<OfficeProblem>& problems) {
    if (!m_paused) {
        return;
    }
    Step(problems, texts::kOfficeChangeRecording, [&] {
        m_document->setPropertyValue(kRecordChanges, Any(true));
        // When the call above throws, m_paused stays true and a later Resume tries again.
        m_paused = false;
    });
}

}  // namespace trovane::libreoffice
