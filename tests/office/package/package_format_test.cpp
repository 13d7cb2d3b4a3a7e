// Which files the package engine takes, by extension in any case.
#include "office/package/package_format.h"

#include <gtest/gtest.h>

namespace trovane {
namespace {

TEST(PackageFormatTest, TheExtensionInAnyCaseTellsTheFormat) {
    struct Case {
        const char* name;
        std::optional<PackageFormat> format;
    };
    const Case cases[] = {
        {"報告書.docx", PackageFormat::kWordprocessing},
        {"A.DOCM", PackageFormat::kWordprocessing},
        {"一覧.Xlsx", PackageFormat::kSpreadsheet},
        {"s.pptx", PackageFormat::kPresentation},
        {"t.odt", PackageFormat::kOpenDocumentText},
        {"t.ots", PackageFormat::kOpenDocumentSpreadsheet},
        {"p.odp", PackageFormat::kOpenDocumentPresentation},
        {"readme.TXT", PackageFormat::kText},
        {"page.htm", PackageFormat::kText},
        {"old.xls", std::nullopt},  // the suite's
        {"old.doc", std::nullopt},
        {"image.png", std::nullopt},
        {"noextension", std::nullopt},
        {".docx", std::nullopt},  // a hidden file named so has no extension
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackageFormatOf(c.name), c.format) << c.name;
    }
    EXPECT_TRUE(IsZipPackage(PackageFormat::kSpreadsheet));
    EXPECT_FALSE(IsZipPackage(PackageFormat::kText));
}

}  // namespace
}  // namespace trovane
