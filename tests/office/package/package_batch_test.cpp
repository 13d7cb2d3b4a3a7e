// A batch run with the package engine only, as on a machine without LibreOffice: packages and
// text files are filled in, a file the engine refuses is reported and left as copied, the run
// goes on, and the summary counts each kind and names the placeholder found nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/batch/batch_run.h"
#include "office/package/package_engine.h"
#include "office/package/zip_package.h"
#include "package_texts.h"
#include "support/results.h"
#include "support/sjis.h"
#include "support/temp_dir.h"
#include "texts.h"

namespace trovane {
namespace {

namespace stdfs = std::filesystem;
using testing::Sjis;

// Found from this source file's own path, so the tests do not depend on the folder they are
// started in.
const stdfs::path kFixtures = stdfs::path(__FILE__).parent_path() / "../../fixtures/package";

// A file that cannot be opened gives an empty string, so a missing output shows up as a mismatch
// with the non-empty text it is compared with.
std::string Bytes(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const stdfs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PackageBatchTest, WithoutASuitePackagesAndTextFilesAreFilledAndARefusedFileIsLeftAsCopied) {
    testing::TempDir dir;
    const stdfs::path templateFolder = dir.path() / "template";
    const stdfs::path output = dir.path() / "output";
    // The folder's name is itself a placeholder. The report is looked for under A-12 below, which
    // holds only if folder names are filled in as well as file names and contents.
    stdfs::create_directories(templateFolder / "$#$#工程番号$#$#");
    stdfs::create_directories(output);
    stdfs::copy_file(kFixtures / "libreoffice_report.docx",
                     templateFolder / "$#$#工程番号$#$#" / "報告書_$#$#工程$#$#.docx");
    stdfs::copy_file(kFixtures / "libreoffice_work_record.xlsx",
                     templateFolder / "記録_$#$#文書番号$#$#.xlsx");
    Put(templateFolder / "手順.txt", "工程 $#$#工程$#$# の手順\n");
    // This text holds a placeholder that does have a value, so finding it unchanged afterwards
    // shows that the refused file was not filled in as plain text instead.
    const std::string notAPackage = "$#$#工程$#$# は zip ではない\n";
    Put(templateFolder / "壊れた.docx", notAPackage);

    // Columns go in pairs, a value and then its placeholder, under one heading row. The second row
    // gives four such pairs; the last row is blank and is not counted, hence a rowsDone of 1.
    const std::vector<GridRow> rows = {
        {Sjis("工程"), Sjis("工程[置換]"), Sjis("文書"), Sjis("文書[置換]"), Sjis("番号"),
         Sjis("番号[置換]"), Sjis("未使用"), Sjis("未使用[置換]")},
        {Sjis("組立"), Sjis("$#$#工程$#$#"), "D-001", Sjis("$#$#文書番号$#$#"), "A-12",
         Sjis("$#$#工程番号$#$#"), "x", Sjis("$#$#未使用$#$#")},
        {"", "", "", "", "", "", "", ""}};
    PackageEngineFactory package;
    BatchProgress progress;
    // The first engine is null, which leaves the package engine alone to take the .docx and .xlsx
    // files. It is passed by address, so it has to outlive the call.
    const BatchSummary summary =
        RunBatch(GridTable::FromRows(8, rows), templateFolder.string(), output.string(),
                 OfficeEngines(nullptr, &package), progress);

    EXPECT_FALSE(summary.failure);
    EXPECT_EQ(summary.rowsDone, 1);
    EXPECT_EQ(summary.documents, 1);
    EXPECT_EQ(summary.workbooks, 1);
    EXPECT_EQ(summary.textFiles, 1);
    ASSERT_EQ(summary.problems.size(), 1u);
    EXPECT_EQ(summary.problems[0].path, (output / "壊れた.docx").string());
    EXPECT_NE(summary.problems[0].cause.find(package_texts::kZipNotPackage), std::string::npos)
        << summary.problems[0].cause;
    EXPECT_EQ(Bytes(output / "壊れた.docx"), notAPackage);

    EXPECT_EQ(Bytes(output / "手順.txt"), "工程 組立 の手順\n");
    const ZipPackage document =
        testing::Must(ZipPackage::Open(output / "A-12" / "報告書_組立.docx"));
    const std::string body = testing::Must(document.Read("word/document.xml"));
    EXPECT_NE(body.find("組立"), std::string::npos);
    EXPECT_EQ(body.find("$#$#"), std::string::npos);
    const ZipPackage workbook = testing::Must(ZipPackage::Open(output / "記録_D-001.xlsx"));
    EXPECT_NE(testing::Must(workbook.Read("xl/workbook.xml")).find("工程_A-12"), std::string::npos);

    // The pair with the value x is the one whose placeholder turns up in no name or content; the
    // other three are each met at least once.
    EXPECT_EQ(summary.NeverFound(), std::vector<std::string>{"$#$#未使用$#$#"});
}

}  // namespace
}  // namespace trovane
