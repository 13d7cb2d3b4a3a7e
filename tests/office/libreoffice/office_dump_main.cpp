// Prints every text of each workbook and document given, one line per file, with bold and italic
// marked: `make demo` shows with it what the batch run replaced inside the files it wrote.
#include <exception>
#include <iostream>

#include "core/office/office_format.h"
#include "office/libreoffice/libreoffice_engine.h"
#include "office_readback.h"

int main(int argc, char** argv) {
    using namespace trovane;
    try {
        libreoffice::LibreOfficeEngine engine(libreoffice::OptionsFromEnvironment());
        for (int i = 1; i < argc; ++i) {
            const std::optional<OfficeFormat> format = OfficeFormatOf(argv[i]);
            if (!format || (KindOf(*format) != OfficeFileKind::kWorkbook &&
                            KindOf(*format) != OfficeFileKind::kDocument)) {
                continue;
            }
            std::cout << argv[i] << ": "
                      << (KindOf(*format) == OfficeFileKind::kWorkbook
                              ? testing::OneLine(testing::ReadWorkbook(engine.Session(), argv[i]))
                              : testing::OneLine(testing::ReadDocument(engine.Session(), argv[i])))
                      << std::endl;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
