#include "office/package/package_engine.h"

#include <stdlib.h>

#include <string>
#include <system_error>
#include <utility>

#include "core/files/file_io.h"
#include "core/office/office_format.h"
#include "office/package/package_office_file.h"
#include "office/package/package_parts.h"
#include "office/package/text_office_file.h"
#include "package_texts.h"

namespace trovane {

PackageEngine::PackageEngine(std::filesystem::path work)
    : m_work(std::move(work)), m_stored(std::make_shared<StoredFiles>(m_work)) {}

PackageEngine::~PackageEngine() {
    std::error_code ignored;
    std::filesystem::remove_all(m_work, ignored);
}

Result<std::unique_ptr<OfficeFile>> PackageEngine::Open(OfficeFileKind /*kind*/,
                                                        const std::filesystem::path& source,
                                                        const std::filesystem::path& target) {
    const std::optional<OfficeFormat> format = OfficeFormatOf(target.string());
    if (!format || NeedsSuite(*format)) {
        return Error(package_texts::kNotThisFormat);
    }
    StoredFile stored = m_stored->Take(target.extension());
    if (!IsZipPackage(*format)) {
        Result<std::string> bytes = ReadWholeFile(source);
        if (!bytes) {
            return bytes.error();
        }
        Result<TextFileText> text = TextFileText::Read(std::move(bytes.value()));
        if (!text) {
            return text.error();
        }
        return std::unique_ptr<OfficeFile>(
            std::make_unique<TextOfficeFile>(std::move(text.value()), std::move(stored)));
    }
    Result<std::unique_ptr<PackageOfficeFile>> package =
        PackageOfficeFile::Open(source, *format, std::move(stored));
    if (!package) {
        return package.error();
    }
    return std::unique_ptr<OfficeFile>(std::move(package.value()));
}

std::unique_ptr<OfficeEngine> PackageEngineFactory::Start() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "trovane-package-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        throw OfficeStartError(Error::System(pattern, ec ? ec.value() : errno));
    }
    return std::make_unique<PackageEngine>(pattern);
}

}  // namespace trovane
