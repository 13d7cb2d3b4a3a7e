/*
 * Checks printing of the table in three stages: the split into pages as plain arithmetic, the text
 * painted on those pages, and a run through a real printer object that writes a PDF. The middle
 * stage paints on a device that draws nothing and keeps only text, one string per page, which is
 * compared with the text built from the same table. Page ranges are half open and count list rows,
 * which start below the title row.
 */
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextItem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/sjis.h"
#include "support/tables.h"
#include "ui/table/char_width_cache.h"
#include "ui/table/font_mapping.h"
#include "ui/table/grid_print_layout.h"
#include "ui/table/grid_printout.h"
#include "ui/table/table_ui_tests.h"
#include "ui/table/table_view.h"

// Lets both vector types travel as test data between addColumn and QFETCH. The macro specializes a
// global Qt template, so it has to stand outside the namespace and before the first use.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<trovane::PrintPage>)

namespace trovane::testing {

namespace {

// A paged paint device that keeps, page by page, the texts drawn on it.
class TextRecorder : public QPaintDevice {
  public:
    TextRecorder(QSize size, int dpi) : m_size(size), m_dpi(dpi) {}

    // The method is const but has to return a pointer that can be written through, which is why
    // the engine is mutable.
    QPaintEngine* paintEngine() const override { return &m_engine; }
    bool NewPage() {
        m_engine.pages.emplace_back();
        return true;
    }
    const std::vector<QString>& Pages() const { return m_engine.pages; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return m_size.width();
            case PdmHeight:
                return m_size.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return m_dpi;
            case PdmWidthMM:
                // An inch is 25.4 mm, written as 254 / 10 to stay in whole numbers: 600 dots at
                // 300 dpi give 600 * 254 / 3000 = 50, rounded down.
                return m_size.width() * 254 / (10 * m_dpi);
            case PdmHeightMM:
                return m_size.height() * 254 / (10 * m_dpi);
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

  private:
    class Engine : public QPaintEngine {
      public:
        // Claiming all features leaves QPainter nothing to emulate, so drawing calls reach the
        // overrides below.
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        // The position is ignored and text is appended in drawing order, so the order of the cells
        // is tested as well. A string that arrives in several items is joined again.
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            pages.back() += item.text();
        }
        Type type() const override { return User; }

        // Starts with one empty page, because the first page needs no NewPage call and back()
        // needs an element.
        std::vector<QString> pages{QString()};
    };

    QSize m_size;
    int m_dpi;
    mutable Engine m_engine;
};

// Numbered rows whose cells end in "|", so that the texts drawn on a page can be read apart.
std::vector<GridRow> PrintRows(int rows, int cols) {
    return GridRows(
        rows, cols,
        [](int r, int c) {
            return std::string("r")
                .append(std::to_string(r))
                .append("c")
                .append(std::to_string(c))
                .append("|");
        },
        [](int, int c) { return std::string("T").append(std::to_string(c)).append("|"); });
}

// What a page of these list rows and columns shows: titles, then the rows, cell by cell.
QString Expected(const std::vector<GridRow>& table, const PrintPage& page) {
    QString text;
    for (int r : {0}) {
        for (int c = page.firstColumn; c < page.endColumn; ++c) {
            text += QString::fromStdString(table[r][c]);
        }
    }
    // List row r is table[r + 1], so a page with rows 0 to 8 shows table rows 1 to 8 under the
    // titles.
    for (int r = page.firstRow; r < page.endRow; ++r) {
        for (int c = page.firstColumn; c < page.endColumn; ++c) {
            text += QString::fromStdString(table[r + 1][c]);
        }
    }
    return text;
}

int PdfPageCount(const QString& path) {
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    const std::string pdf = content.str();
    // The character after the name must not be an s, so the page tree node, /Pages, is not
    // counted. A file that cannot be read gives empty content and a count of 0.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

}  // namespace

class GridPrintTest : public QObject {
    Q_OBJECT
  private slots:
    void layout_data();
    void layout();
    void pagesShowTitlesAndRows();
    void printsEveryPage();
    void printerThatCannotStart();
};

void GridPrintTest::layout_data() {
    QTest::addColumn<std::vector<int>>("widths");
    QTest::addColumn<int>("rows");
    QTest::addColumn<std::vector<PrintPage>>("pages");
    // Rows 10 high below titles 20 high on pages of 100 x 100: 8 rows a page.
    QTest::newRow("one page") << std::vector<int>{30, 30} << 8
                              << std::vector<PrintPage>{{0, 2, 0, 8}};
    QTest::newRow("down the table")
        << std::vector<int>{30, 30} << 17
        << std::vector<PrintPage>{{0, 2, 0, 8}, {0, 2, 8, 16}, {0, 2, 16, 17}};
    // The first two columns fill the width exactly, 60 + 40 = 100, and still share a page. Their
    // rows are finished before the third column starts.
    QTest::newRow("then over") << std::vector<int>{60, 40, 50} << 9
                               << std::vector<PrintPage>{
                                      {0, 2, 0, 8}, {0, 2, 8, 9}, {2, 3, 0, 8}, {2, 3, 8, 9}};
    // The wide column gets a page to itself, and the narrow one after it does not join it.
    QTest::newRow("a column wider than the page")
        << std::vector<int>{20, 150, 20} << 3
        << std::vector<PrintPage>{{0, 1, 0, 3}, {1, 2, 0, 3}, {2, 3, 0, 3}};
    // A table without rows still gives one page, with an empty row range, so that its titles are
    // printed.
    QTest::newRow("titles only") << std::vector<int>{30} << 0
                                 << std::vector<PrintPage>{{0, 1, 0, 0}};
    QTest::newRow("no columns") << std::vector<int>{} << 5 << std::vector<PrintPage>{{0, 0, 0, 5}};
}

void GridPrintTest::layout() {
    QFETCH(std::vector<int>, widths);
    QFETCH(int, rows);
    QFETCH(std::vector<PrintPage>, pages);
    const std::vector<PrintPage> laidOut = LayoutPrintPages(widths, rows, 10, 20, 100, 100);
    // A failed comparison leaves the function, so the loop below cannot index past the end of
    // laidOut.
    QCOMPARE(laidOut.size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QCOMPARE(laidOut[i].firstColumn, pages[i].firstColumn);
        QCOMPARE(laidOut[i].endColumn, pages[i].endColumn);
        QCOMPARE(laidOut[i].firstRow, pages[i].firstRow);
        QCOMPARE(laidOut[i].endRow, pages[i].endRow);
    }
}

void GridPrintTest::pagesShowTitlesAndRows() {
    const std::vector<GridRow> table = PrintRows(60, 6);
    TableView grid;
    grid.Document().SetRows(table);
    grid.Document().TakeBaseline();

    // 300 dots per inch; the page holds 25 list rows of 12 pixels below the titles and three of
    // the six columns.
    constexpr int kDpi = 300;
    // Layout sizes are in pixels of 96 per inch; one such pixel is 3.125 dots here.
    const qreal scale = kDpi / 96.0;
    const int titleHeight = 20;
    std::vector<int> widths;
    for (int c = 0; c < 6; ++c) {
        widths.push_back(grid.columnWidth(c));
    }
    // Half of the fourth column is added so that it clearly does not fit. The expected pages also
    // need columns 3 to 5 to fit together in this width.
    const int pageWidth = widths[0] + widths[1] + widths[2] + widths[3] / 2;
    // 20 + 300 + 5 = 325 pixels: the 5 left over are less than a row, so the 59 list rows split
    // into 25, 25 and 9.
    const int pageHeight = titleHeight + 25 * 12 + 5;
    TextRecorder recorder(QSize(qCeil(pageWidth * scale), qCeil(pageHeight * scale)), kDpi);
    CharWidthCache chars(grid.font());
    QPainter painter(&recorder);
    // The callback runs between pages, so six pages take five calls. The size is in dots, while
    // widths and heights in the braces are in unscaled pixels.
    QVERIFY(PaintPrintout(painter, {grid.Model().Table(), widths, 12, titleHeight, chars},
                          QSize(qCeil(pageWidth * scale), qCeil(pageHeight * scale)), scale,
                          [&] { return recorder.NewPage(); }));
    painter.end();

    const std::vector<PrintPage> expected = {{0, 3, 0, 25}, {0, 3, 25, 50}, {0, 3, 50, 59},
                                             {3, 6, 0, 25}, {3, 6, 25, 50}, {3, 6, 50, 59}};
    QCOMPARE(recorder.Pages().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(recorder.Pages()[i], Expected(table, expected[i]));
    }
}

void GridPrintTest::printsEveryPage() {
    QTemporaryDir folder;
    TableView grid;
    std::vector<GridRow> table = PrintRows(300, 4);
    // Puts Shift-JIS text in a title and a cell, so the PDF run also has to print Japanese; only
    // the number of pages is checked.
    table[0][0] = Sjis("工程番号");
    table[1][0] = Sjis("設計書");
    grid.Document().SetRows(table);
    grid.Document().TakeBaseline();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = folder.filePath("grid.pdf");
    printer.setOutputFileName(path);
    QVERIFY(grid.Print(printer));
    // 299 list rows do not fit on one page.
    QVERIFY2(PdfPageCount(path) >= 2, qPrintable(QString::number(PdfPageCount(path))));
}

void GridPrintTest::printerThatCannotStart() {
    QTemporaryDir folder;
    const QString blocker = folder.filePath("file");
    QFile file(blocker);
    // Opening for writing creates the file, which must exist before its name is used as a folder.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    TableView grid;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A folder that cannot exist: its parent is a regular file.
    printer.setOutputFileName(blocker + "/grid.pdf");
    QVERIFY(!grid.Print(printer));
}

// Returns the test as a plain QObject, so a caller needs no declaration of the class, and hands
// over ownership.
std::unique_ptr<QObject> NewGridPrintTest() {
    return std::make_unique<GridPrintTest>();
}

}  // namespace trovane::testing

#include "grid_print_test.moc"
