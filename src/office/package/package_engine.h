// The package engine: the office engine that needs no office suite. It edits Office Open XML and
// OpenDocument packages and plain text files itself, touching nothing but the replaced text, and
// stores each file in a work folder of its own, as every engine does.
#pragma once

#include <filesystem>
#include <memory>

#include "core/office/office_engine.h"
#include "office/package/stored_files.h"

namespace trovane {

class PackageEngine : public OfficeEngine {
  public:
    // work holds the stored files (stored_files.h); it must exist, and is removed with the
    // engine.
    explicit PackageEngine(std::filesystem::path work);
    ~PackageEngine() override;

    // The format is told by the target's extension (package_format.h); kind is not needed. A
    // file whose contents do not fit its extension, or that the engine refuses (encrypted, too
    // large, a document type declaration), is an error: it is left as copied.
    Result<std::unique_ptr<OfficeFile>> Open(OfficeFileKind kind,
                                             const std::filesystem::path& source,
                                             const std::filesystem::path& target) override;

  private:
    std::filesystem::path m_work;
    std::shared_ptr<StoredFiles> m_stored;
};

// Starts a package engine with a private work folder under the system's temporary folder, removed
// again when the engine is destroyed.
class PackageEngineFactory : public OfficeEngineFactory {
  public:
    std::unique_ptr<OfficeEngine> Start() override;
};

}  // namespace trovane
