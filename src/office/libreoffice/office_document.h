// One workbook or document loaded in LibreOffice, as every file is: a copy of it in the engine's
// work folder, loaded hidden, with macros off and links not updated, every question answered no;
// kept only when LibreOffice read it in one of the formats its kind allows and can write that
// format, and stored in that same format.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>

#include <filesystem>
#include <string>

#include "core/office/office_engine.h"
#include "office/libreoffice/engine_link.h"

namespace trovane::libreoffice {

// The formats a .xls or a .doc may hold: Excel's binary formats of every version, and Word's plus
// Rich Text (a .doc that holds RTF is common). Text, CSV, HTML and the XML formats are refused:
// storing would turn the file into something its user never had.
bool IsAcceptedFilter(OfficeFileKind kind, const std::string& filter);

// The format of a filter as its user knows it ("Excel 95" for "MS Excel 95"), for a message; the
// filter's own name for a format without a better one.
std::string FormatName(const std::string& filter);

class OfficeDocument {
  public:
    // Loads a copy of the file at source, named as target, and starts its time limit. Throws
    // OfficeError saying why it cannot be used.
    OfficeDocument(EngineLink& engine, OfficeFileKind kind, const std::filesystem::path& source,
                   const std::filesystem::path& target);
    // Closes the document without storing it, when it is still open, ends its time limit and
    // removes its copies.
    ~OfficeDocument();
    OfficeDocument(const OfficeDocument&) = delete;
    OfficeDocument& operator=(const OfficeDocument&) = delete;

    const css::uno::Reference<css::lang::XComponent>& Component() const { return m_component; }
    EngineLink& Engine() const { return m_engine; }

    // Stores the document in its format, in its folder under the target's name, and closes it;
    // gives the stored file, which goes with this object. The document's own properties (who
    // saved it last, and when) stay as they were. Throws OfficeError.
    std::filesystem::path StoreAndClose();

  private:
    void Load(OfficeFileKind kind);
    void Close();
    void RemoveFolder();

    EngineLink& m_engine;
    std::filesystem::path m_folder;  // in the engine's work folder, holding the copies
    std::filesystem::path m_loaded;
    std::filesystem::path m_target;
    std::string m_filter;
    css::uno::Reference<css::lang::XComponent> m_component;
};

}  // namespace trovane::libreoffice
