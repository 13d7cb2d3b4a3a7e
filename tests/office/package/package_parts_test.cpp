// Which entries of a package the engine edits: the text-bearing parts, never styles, media,
// macros or signatures.
#include "office/package/package_parts.h"

#include <gtest/gtest.h>

namespace trovane {
namespace {

// The names EditableParts returns are compared with each list as a sequence, so the tables fix the
// order as well as the choice: the parts come back in the order the package listed them.
TEST(PackagePartsTest, OnlyTheTextBearingPartsAreEdited) {
    struct Case {
        OfficeFormat format;
        std::vector<std::string> entries;
        std::vector<std::string> edited;
    };
    // The same file name can count in one format and not in another: styles.xml is expected for an
    // OpenDocument text but word/styles.xml and xl/styles.xml are not. A header needs a number, so
    // header1.xml and footer12.xml are taken and headerX.xml is left out.
    const Case cases[] = {
        {OfficeFormat::kWordprocessing,
         {"[Content_Types].xml", "_rels/.rels", "docProps/core.xml", "docProps/app.xml",
          "word/document.xml", "word/styles.xml", "word/header1.xml", "word/footer12.xml",
          "word/footnotes.xml", "word/media/image1.png", "word/vbaProject.bin", "word/headerX.xml",
          "customXml/item1.xml", "_xmlsignatures/sig1.xml"},
         {"docProps/core.xml", "docProps/app.xml", "word/document.xml", "word/header1.xml",
          "word/footer12.xml", "word/footnotes.xml"}},
        {OfficeFormat::kSpreadsheet,
         {"xl/workbook.xml", "xl/styles.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml",
          "xl/worksheets/_rels/sheet1.xml.rels", "xl/drawings/drawing1.xml",
          "xl/drawings/vmlDrawing1.vml", "xl/charts/chart1.xml", "xl/comments1.xml",
          "xl/theme/theme1.xml"},
         {"xl/workbook.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml",
          "xl/drawings/drawing1.xml", "xl/drawings/vmlDrawing1.vml", "xl/charts/chart1.xml",
          "xl/comments1.xml"}},
        {OfficeFormat::kPresentation,
         {"ppt/presentation.xml", "ppt/slides/slide1.xml", "ppt/slideLayouts/slideLayout1.xml",
          "ppt/notesSlides/notesSlide1.xml"},
         {"ppt/slides/slide1.xml", "ppt/notesSlides/notesSlide1.xml"}},
        {OfficeFormat::kOpenDocumentText,
         {"mimetype", "content.xml", "styles.xml", "meta.xml", "settings.xml",
          "META-INF/manifest.xml", "Pictures/a.png"},
         {"content.xml", "styles.xml", "meta.xml"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> edited;
        for (const PackagePart& part : EditableParts(c.format, c.entries)) {
            edited.push_back(part.name);
        }
        // The first entry labels a failing case, so every entry list must hold at least one name.
        EXPECT_EQ(edited, c.edited) << c.entries.front();
    }
    EXPECT_TRUE(IsSignaturePart("_xmlsignatures/sig1.xml"));
    EXPECT_TRUE(IsSignaturePart("META-INF/documentsignatures.xml"));
    // The manifest shares its folder with documentsignatures.xml, so the META-INF/ prefix alone
    // must not mark a signature.
    EXPECT_FALSE(IsSignaturePart("META-INF/manifest.xml"));
}

}  // namespace
}  // namespace trovane
