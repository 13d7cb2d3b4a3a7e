// Tests against a real LibreOffice: an engine of the test's own, the test's workbooks and documents
// made from the flat sources in tests/fixtures/office, and stored files read back through UNO.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "office/libreoffice/libreoffice_engine.h"
#include "office/libreoffice/libreoffice_options.h"
#include "office_readback.h"
#include "support/temp_dir.h"

namespace trovane::testing {

// The installed soffice, with a per-file limit that only a hung LibreOffice reaches.
libreoffice::LibreOfficeOptions TestOptions();

std::string ReadBytes(const std::filesystem::path& path);

// A text as a batch run hands it to the engine: the table's CP932, converted to UTF-16.
std::u16string Utf16(std::string_view utf8);

// Stores the file and copies what was stored to target, as a batch run puts it there: the error of
// the store or of the copy.
Result<void> StoreAt(OfficeFile& file, const std::filesystem::path& target);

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
