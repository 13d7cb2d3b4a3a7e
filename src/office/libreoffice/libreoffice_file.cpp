/*
 * Hands each pair of texts to the replacer that runs inside soffice and turns its reply into a
 * count and a list of problems. Count and ReplaceText both go through Replace, which packs the
 * arguments as named values, makes the call under the engine's guard and unpacks the reply.
 * Replace throws on failure, and ReplaceText turns that into an error result. MarkedTexts goes
 * another way: it reads the source file's bytes, so replacements made in the loaded document do
 * not show in it.
 */
#include "office/libreoffice/libreoffice_file.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>

#include <optional>

#include "core/files/file_io.h"
#include "office/libreoffice/replacer_protocol.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::beans::NamedValue;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
namespace protocol = replacer_protocol;

NamedValue Named(const char* name, const Any& value) {
    return NamedValue(rtl::OUString::createFromAscii(name), value);
}

}  // namespace

Reference<css::task::XJob> NewReplacer(const UnoSession& uno) {
    return Reference<css::task::XJob>(
        uno.context->getServiceManager()->createInstanceWithContext(
            rtl::OUString::createFromAscii(protocol::kService), uno.context),
        css::uno::UNO_QUERY);
}

LibreOfficeFile::LibreOfficeFile(EngineLink& engine, OfficeFileKind kind,
                                 const std::filesystem::path& source,
                                 const std::filesystem::path& target)
    : m_document(engine, kind, source, target), m_kind(kind), m_source(source) {}

Result<std::int64_t> LibreOfficeFile::Count(std::u16string_view text) {
    if (text.empty()) {
        return 0;
    }
    // Private-use characters in place of the first one (or of a surrogate pair): as long, and
    // taken wherever text is, sheet names included.
    std::u16string other(text);
    // The substitute has to differ from the text, so one that already starts with U+E000 gets
    // U+E001: "Name" becomes U+E000 and "ame".
    other[0] = other[0] == u'\uE000' ? u'\uE001' : u'\uE000';
    // After a surrogate pair's first half is replaced, its second half would stand alone, which is
    // not valid UTF-16. D83D DE00 therefore becomes E000 E002, still two units long.
    if (other.size() > 1 && other[1] >= 0xDC00 && other[1] <= 0xDFFF) {
        other[1] = u'\uE002';
    }
    Result<ReplaceOutcome> outcome = ReplaceText(text, other);
    if (!outcome) {
        return outcome.error();
    }
    return outcome.value().replaced;
}

Result<std::vector<std::u16string>> LibreOfficeFile::MarkedTexts(const PlaceholderMarks& marks) {
    Result<std::string> bytes = ReadWholeFile(m_source);
    if (!bytes) {
        return bytes.error();
    }
    return MarkedTextsInBytes(bytes.value(), marks);
}

Result<ReplaceOutcome> LibreOfficeFile::ReplaceText(std::u16string_view placeholder,
                                                    std::u16string_view value) {
    // Inside the engine a failure is an exception, as UNO's are; here it becomes the file's error.
    try {
        return Replace(placeholder, value);
    } catch (const std::exception& e) {
        return Error(e.what());
    }
}

Result<std::filesystem::path> LibreOfficeFile::StoreAndClose() {
    try {
        return m_document.StoreAndClose();
    } catch (const std::exception& e) {
        return Error(e.what());
    }
}

ReplaceOutcome LibreOfficeFile::Replace(std::u16string_view placeholder,
                                        std::u16string_view value) {
    Sequence<NamedValue> arguments(4);
    // The replacer gets the open document itself, so its changes are in the component that
    // StoreAndClose later stores.
    arguments.getArray()[0] = Named(protocol::kDocument, Any(m_document.Component()));
    arguments.getArray()[1] = Named(
        protocol::kKind,
        Any(rtl::OUString::createFromAscii(
            m_kind == OfficeFileKind::kWorkbook ? protocol::kWorkbook : protocol::kTextDocument)));
    arguments.getArray()[2] = Named(protocol::kPlaceholder, Any(ToOUString(placeholder)));
    arguments.getArray()[3] = Named(protocol::kValue, Any(ToOUString(value)));

    Sequence<NamedValue> reply;
    EngineLink& engine = m_document.Engine();
    // An answer that is not a sequence of named values leaves the reply empty; the check for the
    // count below then reports it as a failure.
    engine.Call(texts::kOfficeCannotReplace,
                [&] { engine.replacer->execute(arguments) >>= reply; });
    std::optional<sal_Int32> replaced;
    Sequence<Sequence<rtl::OUString>> refused;
    for (const NamedValue& value : reply) {
        // A count of a type that does not fit sal_Int32 fails to extract and is treated like a
        // missing one.
        if (sal_Int32 count = 0;
            value.Name.equalsAscii(protocol::kReplaced) && (value.Value >>= count)) {
            replaced = count;
        } else if (value.Name.equalsAscii(protocol::kProblems)) {
            value.Value >>= refused;
        }
    }
    // Without the count the file could not be told from one with nothing replaced, and would
    // lose its replacements unstored.
    if (!replaced || *replaced < 0) {
        throw OfficeError(Error::Because(texts::kOfficeCannotReplace, texts::kOfficeReplacerReply));
    }
    ReplaceOutcome outcome;
    outcome.replaced = *replaced;
    for (const Sequence<rtl::OUString>& pair : refused) {
        // Each refusal is read as two texts; an entry of another length is skipped, so no index
        // goes past its end.
        if (pair.getLength() == 2) {
            outcome.problems.push_back({ToUtf8(pair[0]), ToUtf8(pair[1])});
        }
    }
    return outcome;
}

}  // namespace trovane::libreoffice
