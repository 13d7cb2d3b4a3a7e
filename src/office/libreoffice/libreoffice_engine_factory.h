// The office engine of this platform, LibreOffice, for whoever starts batch runs: the command line
// and the desktop program pass one of these to RunBatch. No UNO type appears here.
#pragma once

#include <memory>
#include <optional>

#include "core/office/office_engine.h"
#include "office/libreoffice/libreoffice_options.h"

namespace trovane {

class LibreOfficeEngineFactory : public OfficeEngineFactory {
  public:
    // Each start reads the environment (TROVANE_SOFFICE, TROVANE_OFFICE_TIMEOUT; see
    // libreoffice::OptionsFromEnvironment).
    LibreOfficeEngineFactory() = default;
    explicit LibreOfficeEngineFactory(libreoffice::LibreOfficeOptions options)
        : m_options(std::move(options)) {}

    // Throws OfficeStartError when LibreOffice cannot be found or started.
    std::unique_ptr<OfficeEngine> Start() override;

  private:
    std::optional<libreoffice::LibreOfficeOptions> m_options;
};

}  // namespace trovane
