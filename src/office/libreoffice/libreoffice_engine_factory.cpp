/*
 * Makes an engine from the options it was given or, without them, from the environment at each
 * start.
 */
#include "office/libreoffice/libreoffice_engine_factory.h"

#include "office/libreoffice/libreoffice_engine.h"

namespace trovane {

std::unique_ptr<OfficeEngine> LibreOfficeEngineFactory::Start() {
    return std::make_unique<libreoffice::LibreOfficeEngine>(
        m_options ? *m_options : libreoffice::OptionsFromEnvironment());
}

}  // namespace trovane
