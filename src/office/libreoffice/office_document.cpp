#include "office/libreoffice/office_document.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <rtl/ref.hxx>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>

#include "core/files/file_system.h"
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

// LibreOffice's user, as it records who saved a document last: its given name alone, so that the
// full name is exactly the one given. Files of one template name the same user: it is set again
// only when it changes.
void SetUserName(EngineLink& engine, const rtl::OUString& name) {
    if (engine.userName == name) {
        return;
    }
    if (!engine.userData.is()) {
        const Reference<css::lang::XMultiServiceFactory> provider(
            engine.uno.context->getServiceManager()->createInstanceWithContext(
                "com.sun.star.configuration.ConfigurationProvider", engine.uno.context),
            UNO_QUERY_THROW);
        Sequence<Any> path(1);
        path.getArray()[0] <<= css::beans::NamedValue(
            "nodepath", Any(rtl::OUString("/org.openoffice.UserProfile/Data")));
        engine.userData.set(provider->createInstanceWithArguments(
                                "com.sun.star.configuration.ConfigurationUpdateAccess", path),
                            UNO_QUERY_THROW);
    }
    engine.userData->replaceByName("givenname", Any(name));
    engine.userData->replaceByName("sn", Any(rtl::OUString()));
    Reference<css::util::XChangesBatch>(engine.userData, UNO_QUERY_THROW)->commitChanges();
    engine.userName = name;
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

std::string FormatName(const std::string& filter) {
    // The formats of IsAcceptedFilter that LibreOffice reads but cannot write.
    static const std::array<std::pair<const char*, const char*>, 10> kNames = {{
        {"MS Excel 95", "Excel 95"},
        {"MS Excel 95 Vorlage/Template", "Excel 95 テンプレート"},
        {"MS Excel 5.0/95", "Excel 5.0/95"},
        {"MS Excel 5.0/95 Vorlage/Template", "Excel 5.0/95 テンプレート"},
        {"MS Excel 4.0", "Excel 2.x-4.0"},
        {"MS Excel 4.0 Vorlage/Template", "Excel 2.x-4.0 テンプレート"},
        {"MS Word 95", "Word 95"},
        {"MS Word 95 Vorlage", "Word 95 テンプレート"},
        {"MS WinWord 6.0", "Word 6.0"},
        {"MS WinWord 5", "Word 5"},
    }};
    for (const auto& [name, known] : kNames) {
        if (filter == name) {
            return known;
        }
    }
    return filter;
}

OfficeDocument::OfficeDocument(EngineLink& engine, OfficeFileKind kind, const stdfs::path& source,
                               const stdfs::path& target)
    : m_engine(engine), m_target(stdfs::absolute(target)) {
    std::string folder = (m_engine.workFolder / "file-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        throw OfficeError(Error::Because(texts::kOfficeCannotLoad, SystemText(errno)));
    }
    m_folder = folder;
    // The copy has the target's name: a field that shows the file's name shows the right one.
    m_loaded = m_folder / m_target.filename();
    m_engine.watchdog.Arm(m_engine.fileLimit);
    try {
        if (const fs::FsResult copied = fs::CopyFile(source, m_loaded); !copied.ok()) {
            throw OfficeError(
                Error::Because(texts::kOfficeCannotLoad, copied.error().path() == m_loaded
                                                             ? copied.error().cause()
                                                             : copied.error().Text()));
        }
        Load(kind);
    } catch (...) {
        Close();
        m_engine.watchdog.Disarm();
        RemoveFolder();
        throw;
    }
}

void OfficeDocument::Load(OfficeFileKind kind) {
    const rtl::Reference<RefusingInteractionHandler> handler = new RefusingInteractionHandler;
    const Sequence<PropertyValue> arguments = Properties({
        Property("Hidden", Any(true)),
        Property("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        Property("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)),
        Property("InteractionHandler",
                 Any(Reference<css::task::XInteractionHandler>(handler.get()))),
    });
    m_component = m_engine.Call(texts::kOfficeCannotLoad, [&] {
        return m_engine.uno.desktop->loadComponentFromURL(Utf8ToOUString(FileUrl(m_loaded)),
                                                          "_blank", 0, arguments);
    });
    if (!m_component.is()) {
        // A damaged or protected file gives no document and no exception; only the handler knows
        // what LibreOffice asked.
        const std::string reason = handler->Reason();
        throw OfficeError(Error::Because(texts::kOfficeCannotLoad,
                                         reason.empty() ? texts::kOfficeDamaged : reason));
    }
    Sequence<PropertyValue> loaded;
    m_engine.Call(texts::kOfficeCannotLoad, [&] {
        loaded = Reference<css::frame::XModel>(m_component, UNO_QUERY_THROW)->getArgs();
        m_filter = ToUtf8(Argument<rtl::OUString>(loaded, "FilterName", {}));
    });
    if (!IsAcceptedFilter(kind, m_filter)) {
        throw OfficeError(std::string(kind == OfficeFileKind::kWorkbook ? texts::kOfficeNotWorkbook
                                                                        : texts::kOfficeNotDocument)
                              .append(m_filter));
    }
    const sal_Int32 flags =
        m_engine.Call(texts::kOfficeCannotLoad, [&] { return FilterFlags(m_engine, m_filter); });
    if ((flags & kFilterCanExport) == 0) {
        throw OfficeError(
            std::string(texts::kOfficeCannotStoreFormat).append(FormatName(m_filter)));
    }
}

OfficeDocument::~OfficeDocument() {
    Close();
    m_engine.watchdog.Disarm();
    RemoveFolder();
}

void OfficeDocument::RemoveFolder() {
    // What LibreOffice left there goes with the engine's profile at the latest.
    std::error_code ignored;
    stdfs::remove_all(m_folder, ignored);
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
    // rest; the files on disk are not touched by closing either way.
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

stdfs::path OfficeDocument::StoreAndClose() {
    const stdfs::path stored = m_folder / "stored" / m_target.filename();
    if (std::error_code error; !stdfs::create_directory(stored.parent_path(), error) && error) {
        throw OfficeError(Error::Because(texts::kOfficeCannotStore, error.message()));
    }
    const Sequence<PropertyValue> arguments = Properties({
        Property("FilterName", Any(Utf8ToOUString(m_filter))),
        Property("Overwrite", Any(true)),
    });
    m_engine.Call(texts::kOfficeCannotStore, [&] {
        // Storing a changed document, LibreOffice records its own user as the last to save it, and
        // now as the time: stored unmodified, the document keeps its own record. It still counts
        // as changed while an object in it does (a chart after a renamed sheet); then the user it
        // records is at least the one the document names.
        const Reference<css::document::XDocumentProperties> properties =
            Reference<css::document::XDocumentPropertiesSupplier>(m_component, UNO_QUERY_THROW)
                ->getDocumentProperties();
        SetUserName(m_engine, properties->getModifiedBy());
        Reference<css::util::XModifiable>(m_component, UNO_QUERY_THROW)->setModified(false);
        Reference<css::frame::XStorable>(m_component, UNO_QUERY_THROW)
            ->storeToURL(Utf8ToOUString(FileUrl(stored)), arguments);
    });
    // The stored file gets the access bits the copy was given.
    struct stat copy {};
    if (::stat(m_loaded.c_str(), &copy) != 0 ||
        ::chmod(stored.c_str(), copy.st_mode & 07777) != 0) {
        throw OfficeError(Error::Because(texts::kOfficeCannotStore, SystemText(errno)));
    }
    Close();
    return stored;
}

}  // namespace trovane::libreoffice
