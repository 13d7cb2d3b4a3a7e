// A document (.doc) loaded in LibreOffice Writer, replaced from inside soffice.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/office/office_engine.h"
#include "office/libreoffice/replacer/change_recording.h"
#include "office/libreoffice/replacer/document_properties.h"
#include "office/libreoffice/replacer/embedded_objects.h"
#include "office/libreoffice/replacer/field_texts.h"
#include "office/libreoffice/replacer/header_texts.h"
#include "office/libreoffice/replacer/protected_sections.h"
#include "office/libreoffice/replacer/shape_replacement.h"

namespace trovane::libreoffice {

class DocumentReplacer {
  public:
    // context: soffice's.
    DocumentReplacer(const css::uno::Reference<css::lang::XComponent>& document,
                     const css::uno::Reference<css::uno::XComponentContext>& context)
        : m_document(document), m_context(context) {}

    // The body, every header and footer (first-page, left and right ones included) and the text
    // frames, in one replace-all, and the headers and footers it passed over (see HeaderTexts);
    // then each drawing shape's name and text, the document's properties (and so the fields that
    // show them) and each chart's titles. Change recording is off meanwhile (see
    // ChangeRecording), and so is a protection without a password (see ProtectedSections). Gives
    // the occurrences replaced (a property counts once, not for each field that shows it), and
    // what LibreOffice refused and a placeholder where it cannot be replaced (a guarded section, a
    // field, an object of another program); the rest is still replaced.
    ReplaceOutcome ReplaceText(std::u16string_view placeholder, std::u16string_view value);

    // One replace-all over what replaceable covers, with descriptor (made by replaceable, set to
    // match case-sensitively): the placeholder as literal text, every occurrence. A placeholder
    // that holds a look-alike (see core/text/look_alike.h) also matches its other form: it is found
    // with a pattern of its own instead, and each occurrence replaced in turn. replaced is raised
    // by each occurrence replaced, also when a later one fails.
    static void ExecuteReplace(const css::uno::Reference<css::util::XReplaceable>& replaceable,
                               const css::uno::Reference<css::util::XReplaceDescriptor>& descriptor,
                               std::u16string_view placeholder, std::u16string_view value,
                               int& replaced);

  private:
    // What is not read yet, or could not be read the last time: each part is read once for the
    // file, and one that LibreOffice refuses is a problem for each pair.
    void Read(std::vector<OfficeProblem>& problems);

    css::uno::Reference<css::lang::XComponent> m_document;
    css::uno::Reference<css::uno::XComponentContext> m_context;
    css::uno::Reference<css::util::XReplaceable> m_replaceable;
    css::uno::Reference<css::util::XReplaceDescriptor> m_descriptor;
    std::optional<ProtectedSections> m_sections;
    std::optional<HeaderTexts> m_headers;
    std::optional<ShapeTexts> m_shapes;
    std::optional<DocumentProperties> m_properties;
    std::optional<FieldTexts> m_fields;
    std::optional<EmbeddedObjects> m_objects;
    std::optional<ChangeRecording> m_recording;
};

}  // namespace trovane::libreoffice
