// Reading a stored workbook or document back through UNO, as the tests and the demo see it.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/lang/XComponent.hpp>

#include "office/libreoffice/uno_session.h"

namespace trovane::testing {

// A drawing shape: its name and its text, with bold as <b>…</b>, italic as <i>…</i> and a field
// (a hyperlink, a page number) as {…}.
struct ShapeContent {
    std::string name;
    std::string text;

    friend bool operator==(const ShapeContent&, const ShapeContent&) = default;
    friend void PrintTo(const ShapeContent& shape, std::ostream* out) {
        *out << "{\"" << shape.name << "\", \"" << shape.text << "\"}";
    }
};

struct SheetContent {
    std::string name;
    // Every cell that is not empty, by its A1 name: a formula as its formula, a number as its
    // number, a text with its formatting marked as in ShapeContent.
    std::map<std::string, std::string> cells;
    std::vector<ShapeContent> shapes;
};

struct WorkbookContent {
    std::string filter;
    std::vector<SheetContent> sheets;
};

struct DocumentContent {
    std::string filter;
    std::string body;  // paragraphs separated by '\n', formatting marked
    std::string header;
    std::string firstHeader;
    std::string footer;
    std::map<std::string, std::string> frames;  // text frames by name
    std::vector<ShapeContent> shapes;           // drawing shapes other than frames
};

// A media descriptor or other property list, from names and values.
css::uno::Sequence<css::beans::PropertyValue> Properties(
    const std::vector<std::pair<const char*, css::uno::Any>>& values);

// A file loaded hidden and read-only, closed again at the end of the scope.
class ReadOnlyFile {
  public:
    ReadOnlyFile(libreoffice::UnoSession& uno, const std::filesystem::path& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    const css::uno::Reference<css::lang::XComponent>& operator*() const { return m_component; }
    std::string Filter() const;  // the filter LibreOffice read it with

  private:
    css::uno::Reference<css::lang::XComponent> m_component;
};

// Both open the file read-only and close it again.
WorkbookContent ReadWorkbook(libreoffice::UnoSession& uno, const std::filesystem::path& path);
DocumentContent ReadDocument(libreoffice::UnoSession& uno, const std::filesystem::path& path);

// Everything read, on one line.
std::string OneLine(const WorkbookContent& workbook);
std::string OneLine(const DocumentContent& document);

}  // namespace trovane::testing
