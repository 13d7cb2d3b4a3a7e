// One running LibreOffice that serves a whole batch run: started with a private profile when the
// run meets its first workbook or document, ended when the run ends. Each file is still opened,
// replaced, stored and closed on its own, so no state passes from one file to the next.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/office/office_engine.h"
#include "office/libreoffice/libreoffice_options.h"

namespace trovane::libreoffice {

struct UnoSession;

class LibreOfficeEngine : public OfficeEngine {
  public:
    // Starts soffice and connects to it. Throws OfficeStartError naming soffice and the cause;
    // nothing of the attempt is left behind.
    explicit LibreOfficeEngine(const LibreOfficeOptions& options);
    // QuitApplication().
    ~LibreOfficeEngine() override;

    Result<std::unique_ptr<OfficeFile>> Open(OfficeFileKind kind,
                                             const std::filesystem::path& source,
                                             const std::filesystem::path& target) override;
    bool IsLost() const override;

    // Ends LibreOffice: asks it to terminate, waits for it to end and kills it when it does not;
    // then removes its profile and pipes. Returns once all of its processes have ended. Later calls
    // do nothing.
    void QuitApplication();

    // soffice's process group, while it runs.
    pid_t ProcessGroup() const;
    // The highest resident memory that LibreOffice's processes have reached, in bytes.
    std::size_t PeakResidentBytes() const;
    // The private profile folder.
    const std::filesystem::path& ProfileFolder() const;
    // The files of the pipes that soffice makes, which it leaves behind when it is killed.
    const std::vector<std::filesystem::path>& PipeFiles() const;
    // The connection, for reading files back through UNO in tests.
    UnoSession& Session();

  private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace trovane::libreoffice
