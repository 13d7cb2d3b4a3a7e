// Reading a stored workbook or document back through UNO, as the tests and the demo see it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XTextRange.hpp>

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

// A protection as LibreOffice holds it: none, one without a password, or one with a password.
enum class Protection { kNone, kOpen, kPassword };
inline void PrintTo(Protection protection, std::ostream* out) {
    *out << (protection == Protection::kNone   ? "none"
             : protection == Protection::kOpen ? "without a password"
                                               : "with a password");
}

// The file's properties; the user-defined ones that hold text, by name.
struct PropertiesContent {
    std::string title;
    std::string subject;
    std::string author;
    std::string keywords;  // joined by ", "
    std::string description;
    std::map<std::string, std::string> userDefined;

    friend bool operator==(const PropertiesContent&, const PropertiesContent&) = default;
    friend void PrintTo(const PropertiesContent& properties, std::ostream* out) {
        *out << "{\"" << properties.title << "\", \"" << properties.subject << "\", \""
             << properties.author << "\", \"" << properties.keywords << "\", \""
             << properties.description << "\"";
        for (const auto& [name, text] : properties.userDefined) {
            *out << ", " << name << "=\"" << text << "\"";
        }
        *out << "}";
    }
};

// Whether a file records changes, and how many changes it holds.
struct ChangesContent {
    bool recording = false;
    int recorded = 0;

    friend bool operator==(const ChangesContent&, const ChangesContent&) = default;
    friend void PrintTo(const ChangesContent& changes, std::ostream* out) {
        *out << "{recording " << changes.recording << ", " << changes.recorded << " recorded}";
    }
};

struct SheetContent {
    std::string name;
    Protection protection = Protection::kNone;
    // Every cell that is not empty, by its A1 name: a formula as its formula, a number as its
    // number, a text with its formatting marked as in ShapeContent.
    std::map<std::string, std::string> cells;
    // Every text cell's parts of one font, size and colour, each after its format:
    // "[Arial 10 auto]before [Arial 10 #FF0000]red".
    std::map<std::string, std::string> runs;
    std::map<std::string, std::string> comments;  // by cell, formatting marked
    std::vector<ShapeContent> shapes;
    std::map<std::string, std::string> shapeRuns;  // each shape's text by name, as runs
    // The headers and footers of the sheet's page style that are not empty, formatting marked, by
    // the style's property and part: "RightPageHeaderContent/Center".
    std::map<std::string, std::string> headers;
    // The titles of the charts on the sheet, chart by chart: main title, subtitle, then the axes'.
    std::vector<std::string> chartTitles;
};

struct WorkbookContent {
    std::string filter;
    Protection structure = Protection::kNone;
    ChangesContent changes;
    PropertiesContent properties;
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
    bool formsProtected = false;                // the setting ProtectForm
    std::vector<std::string> protectedSections;
    ChangesContent changes;
    PropertiesContent properties;
    std::vector<std::string> chartTitles;  // as in SheetContent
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

// Loads the file, lets edit change it, and stores it in its own format over itself.
// Every portion of a text (a cell's, a shape's, a body's), paragraph by paragraph;
// nextParagraph, when given, is told before each paragraph but the first.
void ForEachPortion(
    const css::uno::Reference<css::uno::XInterface>& text,
    const std::function<void(const css::uno::Reference<css::text::XTextRange>&)>& portion,
    const std::function<void()>& nextParagraph = {});

void Rewrite(libreoffice::UnoSession& uno, const std::filesystem::path& path,
             const std::function<void(const css::uno::Reference<css::lang::XComponent>&)>& edit);

// Both open the file read-only and close it again.
WorkbookContent ReadWorkbook(libreoffice::UnoSession& uno, const std::filesystem::path& path);
DocumentContent ReadDocument(libreoffice::UnoSession& uno, const std::filesystem::path& path);

// Everything read, on one line.
std::string OneLine(const WorkbookContent& workbook);
std::string OneLine(const DocumentContent& document);

}  // namespace trovane::testing
