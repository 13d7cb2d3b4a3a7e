#include "office/libreoffice/office_document.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <rtl/ref.hxx>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <system_error>

#include "office/libreoffice/interaction_handler.h"
#include "office/libreoffice/office_profile.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

namespace stdfs = std::filesystem;
using css::beans::PropertyValue;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

constexpr sal_Int32 kFilterCanExport = 0x00000002;

PropertyValue Property(const char* name, const Any& value) {
    PropertyValue property;
    property.Name = rtl::OUString::createFromAscii(name);
    property.Value = value;
    return property;
}

// The SDK outside LibreOffice has no Sequence from a list.
Sequence<PropertyValue> Properties(std::initializer_list<PropertyValue> properties) {
    Sequence<PropertyValue> sequence(static_cast<sal_Int32>(properties.size()));
    std::copy(properties.begin(), properties.end(), sequence.getArray());
    return sequence;
}

template <typename T>
T Argument(const Sequence<PropertyValue>& arguments, const char* name, T fallback) {
    for (const PropertyValue& argument : arguments) {
        if (argument.Name.equalsAscii(name)) {
            argument.Value >>= fallback;
        }
    }
    return fallback;
}

sal_Int32 FilterFlags(EngineLink& engine, const std::string& filter) {
    if (auto known = engine.filterFlags.find(filter); known != engine.filterFlags.end()) {
        return known->second;
    }
    Sequence<PropertyValue> properties;
    engine.uno.filters->getByName(Utf8ToOUString(filter)) >>= properties;
    return engine.filterFlags[filter] = Argument<sal_Int32>(properties, "Flags", 0);
}

std::string SystemText(int error) {
    return std::system_category().message(error);
}

}  // namespace

bool IsAcceptedFilter(OfficeFileKind kind, const std::string& filter) {
    static const std::array<const char*, 8> kWorkbook = {
        "MS Excel 97",     "MS Excel 97 Vorlage/Template",
        "MS Excel 95",     "MS Excel 95 Vorlage/Template",
        "MS Excel 5.0/95", "MS Excel 5.0/95 Vorlage/Template",
        "MS Excel 4.0",    "MS Excel 4.0 Vorlage/Template",
    };
    static const std::array<const char*, 7> kDocument = {
        "MS Word 97",     "MS Word 97 Vorlage", "MS Word 95",       "MS Word 95 Vorlage",
        "MS WinWord 6.0", "MS WinWord 5",       "Rich Text Format",
    };
    auto in = [&](const auto& names) {
        for (const char* name : names) {
            if (filter == name) {
                return true;
            }
        }
        return false;
    };
    return kind == OfficeFileKind::kWorkbook ? in(kWorkbook) : in(kDocument);
}

OfficeDocument::OfficeDocument(EngineLink& engine, OfficeFileKind kind, const stdfs::path& path)
    : m_engine(engine), m_path(stdfs::absolute(path)) {
    m_engine.watchdog.Arm(m_engine.fileLimit);
    try {
        const rtl::Reference<RefusingInteractionHandler> handler = new RefusingInteractionHandler;
        const Sequence<PropertyValue> arguments = Properties({
            Property("Hidden", Any(true)),
            Property("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
            Property("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)),
            Property("InteractionHandler",
                     Any(Reference<css::task::XInteractionHandler>(handler.get()))),
        });
        m_component = m_engine.Call(texts::kOfficeCannotLoad, [&] {
            return m_engine.uno.desktop->loadComponentFromURL(Utf8ToOUString(FileUrl(m_path)),
                                                              "_blank", 0, arguments);
        });
        if (!m_component.is()) {
            // A damaged or protected file gives no document and no exception; only the handler
            // knows what LibreOffice asked.
            const std::string reason = handler->Reason();
            throw OfficeError(std::string(texts::kOfficeCannotLoad)
                                  .append(": ")
                                  .append(reason.empty() ? texts::kOfficeDamaged : reason));
        }
        Sequence<PropertyValue> loaded;
        m_engine.Call(texts::kOfficeCannotLoad, [&] {
            loaded = Reference<css::frame::XModel>(m_component, UNO_QUERY_THROW)->getArgs();
            m_filter = ToUtf8(Argument<rtl::OUString>(loaded, "FilterName", {}));
        });
        if (!IsAcceptedFilter(kind, m_filter)) {
            throw OfficeError(std::string(kind == OfficeFileKind::kWorkbook
                                              ? texts::kOfficeNotWorkbook
                                              : texts::kOfficeNotDocument)
                                  .append(m_filter));
        }
        const sal_Int32 flags = m_engine.Call(texts::kOfficeCannotLoad,
                                              [&] { return FilterFlags(m_engine, m_filter); });
        if ((flags & kFilterCanExport) == 0) {
            throw OfficeError(std::string(texts::kOfficeCannotStoreFormat).append(m_filter));
        }
        if (Argument<bool>(loaded, "ReadOnly", false)) {
            throw OfficeError(texts::kOfficeReadOnly);
        }
    } catch (...) {
        Close();
        m_engine.watchdog.Disarm();
        throw;
    }
}

OfficeDocument::~OfficeDocument() {
    Close();
    m_engine.watchdog.Disarm();
}

void OfficeDocument::Close() {
    if (!m_component.is()) {
        return;
    }
    const Reference<css::lang::XComponent> component = std::move(m_component);
    m_component.clear();
    if (m_engine.IsLost()) {
        return;
    }
    // A document that will not close is left to the end of the engine, which ends it with the
    // rest; the file on disk is not touched by closing either way.
    try {
        Reference<css::util::XCloseable> closeable(component, UNO_QUERY);
        if (closeable.is()) {
            closeable->close(true);
        } else {
            component->dispose();
        }
    } catch (const css::uno::Exception&) {
    }
}

void OfficeDocument::StoreAndClose() {
    const std::string name =
        std::string(".").append(m_path.filename().string()).append(".trovane-XXXXXX");
    std::string pattern = (m_path.parent_path() / name).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw OfficeError(
            std::string(texts::kOfficeCannotStore).append(": ").append(SystemText(errno)));
    }
    ::close(fd);
    const stdfs::path temporary = pattern;
    try {
        const Sequence<PropertyValue> arguments = Properties({
            Property("FilterName", Any(Utf8ToOUString(m_filter))),
            Property("Overwrite", Any(true)),
        });
        m_engine.Call(texts::kOfficeCannotStore, [&] {
            Reference<css::frame::XStorable>(m_component, UNO_QUERY_THROW)
                ->storeToURL(Utf8ToOUString(FileUrl(temporary)), arguments);
        });
        // The copy keeps the access bits it was given; the temporary file has its own.
        struct stat original {};
        if (::stat(m_path.c_str(), &original) != 0 ||
            ::chmod(temporary.c_str(), original.st_mode & 07777) != 0 ||
            ::rename(temporary.c_str(), m_path.c_str()) != 0) {
            throw OfficeError(
                std::string(texts::kOfficeCannotStore).append(": ").append(SystemText(errno)));
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    Close();
}

}  // namespace trovane::libreoffice
