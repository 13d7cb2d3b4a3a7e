// One workbook or document loaded in LibreOffice, as every file is: hidden, with macros off and
// links not updated, every question answered no; kept only when LibreOffice read it in one of the
// formats its kind allows, and stored in that same format.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>

#include <filesystem>
#include <string>

#include "office/libreoffice/engine_link.h"
#include "office/office_engine.h"

namespace trovane::libreoffice {

// The formats a .xls or a .doc may hold: Excel's binary formats of every version, and Word's plus
// Rich Text (a .doc that holds RTF is common). Text, CSV, HTML and the XML formats are refused:
// storing would turn the file into something its user never had.
bool IsAcceptedFilter(OfficeFileKind kind, const std::string& filter);

class OfficeDocument {
  public:
    // Loads the file and starts its time limit. Throws OfficeError saying why it cannot be used.
    OfficeDocument(EngineLink& engine, OfficeFileKind kind, const std::filesystem::path& path);
    // Closes the document without storing it, when it is still open, and ends its time limit.
    ~OfficeDocument();
    OfficeDocument(const OfficeDocument&) = delete;
    OfficeDocument& operator=(const OfficeDocument&) = delete;

    const css::uno::Reference<css::lang::XComponent>& Component() const { return m_component; }
    EngineLink& Engine() const { return m_engine; }

    // Stores the document in its format through a temporary file in the same folder, renamed over
    // the file only when it is complete, and closes it. Throws OfficeError; the file then stays as
    // it was.
    void StoreAndClose();

  private:
    void Close();

    EngineLink& m_engine;
    std::filesystem::path m_path;
    std::string m_filter;
    css::uno::Reference<css::lang::XComponent> m_component;
};

}  // namespace trovane::libreoffice
