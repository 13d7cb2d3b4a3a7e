// Tests against a real LibreOffice: an engine of the test's own, the test's workbooks and documents
// made from the flat sources in tests/fixtures/office, and stored files read back through UNO.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "office/libreoffice/libreoffice_engine.h"
#include "office/libreoffice/libreoffice_options.h"
#include "support/temp_dir.h"

namespace trovane::testing {

// The installed soffice, with a per-file limit that only a hung LibreOffice reaches.
libreoffice::LibreOfficeOptions TestOptions();

// A drawing shape: its name and its text, with bold as <b>…</b> and italic as <i>…</i>.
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

std::string ReadBytes(const std::filesystem::path& path);

class OfficeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the fixture under name in the test's folder, by default as an Excel 97-2003 workbook
    // (a .fods) or a Word 97-2003 document (a .fodt); with a password, encrypted.
    std::filesystem::path Make(const std::string& fixture, const std::string& name,
                               const char* filter = nullptr, const char* password = nullptr);

    WorkbookContent ReadWorkbook(const std::filesystem::path& path);
    DocumentContent ReadDocument(const std::filesystem::path& path);

    TempDir dir;
    std::unique_ptr<libreoffice::LibreOfficeEngine> engine;
};

}  // namespace trovane::testing
