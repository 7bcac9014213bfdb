/*
 * Checks that TablePrinter paints the code table's grid lines, headers and seven-segment glyphs in
 * a fixed order, at the positions PrintLayout computes for the same page and window width. Most
 * tests paint onto a RecordingPaintDevice and compare its recorded draw calls with that layout.
 * Others send the drawing through a QPrinter whose print engine can be put into an error state.
 * One prints a real A4 PDF and renders it back to pixels with pdftoppm. Expected coordinates
 * mostly come from layoutFor with the same arguments, so the tests check that painting agrees with
 * the layout; only a few worked-example numbers are written out.
 */
#include "print/TablePrinter.h"

#include "controls/Seg7.h"
#include "support/RecordingPaintDevice.h"

#include <QImage>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>

namespace
{

// "0x" and two upper-case hexadecimal digits, as the grid's headers read.
QString hexHeader(int value)
{
    // For example 160 gives "a0", then "A0", then "0xA0"; 5 gives "5", which rightJustified pads
    // to "05", giving "0x05".
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(2, '0');
}

// The table as the main window hands it over at run time, every pattern lit.
PrintTable runTimeTable()
{
    PrintTable table;
    table.grid.ColWidths.fill(35);
    table.grid.RowHeights.fill(35);
    table.grid.RowHeights[0] = 20;
    // Row header 0 is filled but never drawn: the texts test below finds 16 row headers and 17
    // column headers, so the corner text comes from the column side.
    table.columnHeaders[0] = table.rowHeaders[0] = QStringLiteral("adrs");
    for (int i = 1; i < PrintGrid::Count; ++i) {
        // Column i holds codes (i - 1) * 16 to (i - 1) * 16 + 15, so its header is the first of
        // them, while row i's header is the low offset i - 1; this matches cellSquare's code / 16
        // + 1 and code % 16 + 1.
        table.columnHeaders[i] = hexHeader((i - 1) * 16);
        table.rowHeaders[i] = hexHeader(i - 1);
    }
    // With every pattern lit, each of the 256 codes draws all its segments, which the polygon
    // counts below rely on.
    table.patterns.fill(AllLit);
    return table;
}

// A page 4960 units wide under a window 634 pixels wide, with room below.
constexpr int PageWidth = 4960;
constexpr int WindowWidth = 634;
// 10000 units is far below the worked example's bottom of 5011, so the layout is not shrunk to
// fit.
const QSize TallPage(PageWidth, 10000);

// record() returns this pair through a unique_ptr, so the device holding the engine and its
// records is never copied or moved.
struct Recording {
    RecordingPaintDevice device{TallPage};
    PrintResult result;
};

std::unique_ptr<Recording> record(const PrintTable &table)
{
    auto recording = std::make_unique<Recording>();
    // paint takes the page size from the device, so it lays out for TallPage.
    recording->result = TablePrinter(table, WindowWidth).paint(recording->device);
    return recording;
}

PrintLayout pageLayout()
{
    // The same table, window width and page size as record() uses, so this is the layout that
    // paint drew by.
    return TablePrinter(runTimeTable(), WindowWidth).layoutFor(TallPage.width(), TallPage.height());
}

// The square of a body cell between its grid lines.
QRect cellSquare(const PrintLayout &layout, int code)
{
    const int column = code / 16 + 1;
    // For example 0xA7 = 167 lies in column 167 / 16 + 1 = 11 and row 167 % 16 + 1 = 8.
    const int row = code % 16 + 1;
    return QRect(
        QPoint(layout.verticalLines()[column].x1, layout.horizontalLines()[row].y1),
        QPoint(layout.verticalLines()[column + 1].x1, layout.horizontalLines()[row + 1].y1));
}

// Flattens the compared fields into one string so a mismatch prints readably; font, clip,
// rectangles, path and polygon mode are not compared.
QString describe(const Record &r)
{
    // The two-string arg call fills %3 and %4 at once.
    QString text = QStringLiteral("%1 pen %2/%3 brush %4")
                       .arg(r.kind)
                       .arg(r.pen.width())
                       .arg(r.pen.color().name(), r.brush.color().name());
    for (const QPoint &p : r.points)
        text += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
    text += QStringLiteral(" line %1,%2-%3,%4")
                .arg(r.line.x1())
                .arg(r.line.y1())
                .arg(r.line.x2())
                .arg(r.line.y2());
    text +=
        QStringLiteral(" text '%1' at %2,%3").arg(r.text).arg(r.baseline.x()).arg(r.baseline.y());
    return text;
}

} // namespace

TEST(TablePrinter, DrawsHorizontalThenVerticalGridLinesWithTheirWidths)
{
    const auto recording = record(runTimeTable());
    ASSERT_TRUE(recording->result.ok) << recording->result.error.toStdString();
    const PrintLayout layout = pageLayout();
    const std::vector<Record> lines = recording->device.lines();
    // 18 horizontal and 18 vertical lines.
    ASSERT_EQ(lines.size(), 2u * PrintLayout::LineCount);
    for (int k = 0; k < 2 * PrintLayout::LineCount; ++k) {
        // All horizontal lines come first, in layout order, then all vertical ones.
        const GridLine &expected = k < PrintLayout::LineCount
                                       ? layout.horizontalLines()[k]
                                       : layout.verticalLines()[k - PrintLayout::LineCount];
        const Record &line = lines[k];
        // integral means the QLine overload was used, so no coordinate was rounded from floating
        // point on its way to the device.
        EXPECT_TRUE(line.integral);
        EXPECT_EQ(line.line, QLine(expected.x1, expected.y1, expected.x2, expected.y2)) << k;
        EXPECT_EQ(line.pen.width(), expected.penWidth) << k;
        EXPECT_EQ(line.pen.color(), QColor(Qt::black)) << k;
    }
    // The worked example's border and the line below the header row.
    EXPECT_EQ(lines[0].line, QLine(100, 400, 4656, 400));
    EXPECT_EQ(lines[1].line, QLine(100, 563, 4656, 563));
    // Record 35 is the last vertical line, the right border at right() = 4656.
    EXPECT_EQ(lines[35].line, QLine(4656, 400, 4656, 5011));
}

TEST(TablePrinter, DrawsRowThenColumnHeadersInsideTheirRectangles)
{
    const PrintTable table = runTimeTable();
    const auto recording = record(table);
    const PrintLayout layout = pageLayout();
    const std::vector<Record> texts = recording->device.texts();
    // 16 row headers and 17 column headers, the corner "adrs" among the latter.
    ASSERT_EQ(texts.size(), 16u + 17u);

    QStringList drawn;
    for (const Record &text : texts)
        drawn << text.text;
    const QStringList expected = {
        "0x00", "0x01", "0x02", "0x03", "0x04", "0x05", "0x06", "0x07", "0x08", "0x09", "0x0A",
        "0x0B", "0x0C", "0x0D", "0x0E", "0x0F", "adrs", "0x00", "0x10", "0x20", "0x30", "0x40",
        "0x50", "0x60", "0x70", "0x80", "0x90", "0xA0", "0xB0", "0xC0", "0xD0", "0xE0", "0xF0"};
    EXPECT_EQ(drawn, expected);

    // Texts 0 to 15 belong to rowHeader(1) to rowHeader(16), texts 16 to 32 to columnHeader(0) to
    // columnHeader(16).
    for (int i = 0; i < 33; ++i) {
        const EdgeRect edges = i < 16 ? layout.rowHeader(i + 1) : layout.columnHeader(i - 16);
        const QPoint baseline = texts[i].baseline;
        // A baseline in the left half and lower half of its rectangle means the text starts near
        // the left edge and sits inside the box.
        EXPECT_GT(baseline.x(), edges.left) << i;
        EXPECT_LT(baseline.x(), (edges.left + edges.right) / 2) << i;
        EXPECT_GT(baseline.y(), (edges.top + edges.bottom) / 2) << i;
        EXPECT_LT(baseline.y(), edges.bottom) << i;
        EXPECT_EQ(texts[i].pen.color(), QColor(Qt::black)) << i;
        EXPECT_EQ(texts[i].font.pointSize(), 10) << i;
    }
}

TEST(TablePrinter, DrawsEveryGlyphColumnByColumnInBlack)
{
    const auto recording = record(runTimeTable());
    const PrintLayout layout = pageLayout();
    const std::vector<Record> polygons = recording->device.polygons();
    // 256 codes of seven segments each.
    ASSERT_EQ(polygons.size(), 256u * 7u);
    for (int code = 0; code < PrintLayout::CellCount; ++code) {
        const GlyphBox box = layout.glyphBox(code);
        const std::vector<QPolygon> segments =
            TSEG7::segmentPolygons(box.width, box.height, box.left, box.top);
        for (int i = 0; i < SegmentCount; ++i) {
            const Record &polygon = polygons[code * SegmentCount + i];
            ASSERT_EQ(polygon.points, segments[TSEG7::DrawingOrder[i]]) << code << " " << i;
            ASSERT_EQ(polygon.brush.color(), QColor(Qt::black));
            ASSERT_EQ(polygon.pen.color(), QColor(Qt::black));
        }
    }
    // Code 0x00's top bar starts at the glyph box (371, 597), 224 units square.
    EXPECT_EQ(polygons[0].points.boundingRect(), QRect(QPoint(393, 597), QPoint(571, 619)));
}

TEST(TablePrinter, DarkCellsPrintNothingInTheirSquares)
{
    PrintTable table = runTimeTable();
    // AllDark draws nothing, so 14 fewer polygons are expected.
    table.patterns[0x01] = AllDark;
    table.patterns[0xA7] = AllDark;
    const auto recording = record(table);
    const PrintLayout layout = pageLayout();
    const std::vector<Record> polygons = recording->device.polygons();
    EXPECT_EQ(polygons.size(), 254u * 7u);
    for (int code : {0x01, 0xA7}) {
        const QRect square = cellSquare(layout, code);
        for (const Record &polygon : polygons)
            ASSERT_FALSE(square.intersects(polygon.points.boundingRect())) << code;
    }

    table.patterns.fill(AllDark);
    const auto dark = record(table);
    EXPECT_EQ(dark->device.lines().size(), 36u);
    EXPECT_EQ(dark->device.texts().size(), 33u);
    // With every cell dark only the 36 grid lines and 33 header texts remain, and the total shows
    // that nothing else, such as a background fill, is drawn.
    EXPECT_EQ(dark->device.records().size(), 36u + 33u);
}

TEST(TablePrinter, PrintingTwiceGivesTheSamePage)
{
    PrintTable table = runTimeTable();
    // A mixed pattern, so that lit and dark segments both occur within one cell.
    table.patterns[0x42] = {true, false, true, false, true, false, true};
    const auto first = record(table);
    // Each record() builds a new TablePrinter, so equal records show that the output depends only
    // on the table and the page.
    const auto second = record(table);
    ASSERT_EQ(first->device.records().size(), second->device.records().size());
    for (std::size_t i = 0; i < first->device.records().size(); ++i)
        ASSERT_EQ(describe(first->device.records()[i]), describe(second->device.records()[i])) << i;
}

TEST(TablePrinter, PageWithNoRoomDrawsNothing)
{
    // 500 units is short of the 573 units the empty frame needs at any scale, so the layout is
    // invalid.
    RecordingPaintDevice device(QSize(PageWidth, 500));
    const PrintResult result = TablePrinter(runTimeTable(), WindowWidth).paint(device);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(device.records().empty());
}

namespace
{

// A print engine that reports its error state whenever broken() says so, and records
// whether the job was aborted.
class FailingPrintEngine : public QPrintEngine
{
public:
    // broken is asked again on every printerState call, so the error can start partway through a
    // job.
    explicit FailingPrintEngine(std::function<bool()> broken) : m_broken(std::move(broken)) {}

    bool aborted = false;

    void setProperty(PrintEnginePropertyKey key, const QVariant &value) override
    {
        // Keeping properties lets QPrinter's setters read back, which is how docName() is checked
        // below.
        m_properties[key] = value;
    }
    QVariant property(PrintEnginePropertyKey key) const override
    {
        const auto found = m_properties.find(key);
        return found == m_properties.end() ? QVariant() : found->second;
    }
    bool newPage() override { return true; }
    // Records that the printer was told to give up the job.
    bool abort() override
    {
        aborted = true;
        return true;
    }
    // A4 portrait at 600 dpi: 4960 units wide, the page width used elsewhere, and tall enough to
    // hold the table unshrunk.
    int metric(QPaintDevice::PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case QPaintDevice::PdmWidth:
            return PageWidth;
        case QPaintDevice::PdmHeight:
            return 7016;
        case QPaintDevice::PdmWidthMM:
            return 210;
        case QPaintDevice::PdmHeightMM:
            return 297;
        case QPaintDevice::PdmNumColors:
            return INT_MAX;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            // Every other metric, the resolutions among them, reports 600.
            return 600;
        }
    }
    QPrinter::PrinterState printerState() const override
    {
        return m_broken() ? QPrinter::Error : QPrinter::Idle;
    }

private:
    std::function<bool()> m_broken;
    std::map<PrintEnginePropertyKey, QVariant> m_properties;
};

class FailingPrinter : public QPrinter
{
public:
    // setEngines is protected in QPrinter, hence this subclass; the recording device's paint
    // engine receives everything drawn on the printer.
    FailingPrinter(FailingPrintEngine *printEngine, QPaintEngine *paintEngine)
    {
        setEngines(printEngine, paintEngine);
    }
};

} // namespace

// The printer falls into its error state after the grid, the headers and three glyph
// columns: the job is aborted, the drawing stops there and the caller learns why.
TEST(TablePrinter, PrinterErrorAbortsTheJob)
{
    // The device's own size does not matter here, because the printer's metrics come from the
    // print engine.
    RecordingPaintDevice device;
    // 3 * 16 * 7 = 336 polygons is three full glyph columns; the exact count checked below shows
    // that print looks at the printer state after each column.
    FailingPrintEngine engine([&device] { return device.polygons().size() >= 3u * 16u * 7u; });
    FailingPrinter printer(&engine, device.paintEngine());
    const PrintResult result = TablePrinter(runTimeTable(), WindowWidth).print(printer);

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(engine.aborted);
    // The document name is set even when the job later fails.
    EXPECT_EQ(printer.docName(), QStringLiteral("Vexmora"));
    // All 36 grid lines were drawn before the error.
    EXPECT_EQ(device.lines().size(), 36u);
    EXPECT_EQ(device.polygons().size(), 3u * 16u * 7u);
}

TEST(TablePrinter, HealthyPrinterPrintsTheWholePage)
{
    RecordingPaintDevice device;
    FailingPrintEngine engine([] { return false; });
    FailingPrinter printer(&engine, device.paintEngine());
    const PrintResult result = TablePrinter(runTimeTable(), WindowWidth).print(printer);

    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_FALSE(engine.aborted);
    EXPECT_EQ(printer.docName(), QStringLiteral("Vexmora"));
    EXPECT_EQ(device.polygons().size(), 256u * 7u);
}

namespace
{

// A4 at 600 dpi into a PDF file in dir.
void setUpPdf(QPrinter &printer, const QString &fileName)
{
    // 600 dpi, so printer units match the units the layout was computed in.
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
}

} // namespace

// The whole road to paper: a PDF printer page rendered back to pixels at 50 dpi, where
// one pixel covers 12 x 12 device units.
TEST(TablePrinter, PrintsTheTableIntoAPdfPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, pdf);
    PrintTable table = runTimeTable();
    table.patterns[0x01] = AllDark;
    // 622 is the window width of the landscape test in the layout tests.
    const TablePrinter tablePrinter(table, 622);
    const PrintLayout layout = tablePrinter.layoutFor(printer.width(), printer.height());
    // Printer coordinates start at the printable area, while the rendered image covers the whole
    // sheet, so this offset converts between them.
    const QPoint origin = printer.pageLayout().paintRectPixels(600).topLeft();

    const PrintResult result = tablePrinter.print(printer);
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    QProcess render;
    // At 50 dpi one pixel spans 600 / 50 = 12 printer units; pdftoppm names the first page
    // page-1.png.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
                  dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page(dir.filePath(QStringLiteral("page-1.png")));
    ASSERT_FALSE(page.isNull());

    const auto gray = [&](int x, int y) {
        // For example x = 100 with an origin of 0 falls in pixel 100 / 12 = 8.
        return qGray(page.pixel((origin.x() + x) / 12, (origin.y() + y) / 12));
    };
    // A line half a pixel wide is snapped to one of the pixels around it.
    const auto darkest = [&](int x, int y) {
        // Takes the darkest of the 3 x 3 pixels around the point, one pixel to each side.
        int result = 255;
        for (int dx = -12; dx <= 12; dx += 12) {
            for (int dy = -12; dy <= 12; dy += 12)
                result = std::min(result, gray(x + dx, y + dy));
        }
        return result;
    };
    // Halfway down a body row, away from any horizontal line, so only the vertical border can
    // darken these points.
    const int middle = (layout.horizontalLines()[5].y1 + layout.horizontalLines()[6].y1) / 2;
    const GlyphBox lit = layout.glyphBox(0x00);
    const GlyphBox dark = layout.glyphBox(0x01);
    EXPECT_LT(darkest(layout.verticalLines()[0].x1, middle), 64) << "left border";
    EXPECT_LT(darkest(layout.verticalLines()[17].x1, middle), 64) << "right border";
    // 200 units in from the right end, away from the corner where the vertical border also lies.
    EXPECT_LT(darkest(layout.right() - 200, layout.bottom()), 64) << "bottom border";
    // 60 units is five pixels below the bottom border, where nothing is drawn.
    EXPECT_GT(gray(layout.right() - 200, layout.bottom() + 60), 192) << "below the table";
    // The middle of bars A and G of 0x00, and of the empty square of 0x01.
    EXPECT_LT(gray(lit.left + lit.width / 2, lit.top + lit.height / 20), 64) << "bar A";
    EXPECT_LT(gray(lit.left + lit.width / 2, lit.top + lit.height / 2), 64) << "bar G";
    // 0x01 is dark, so the same spots in its cell must stay white.
    EXPECT_GT(gray(dark.left + dark.width / 2, dark.top + dark.height / 20), 192) << "dark A";
    EXPECT_GT(gray(dark.left + dark.width / 2, dark.top + dark.height / 2), 192) << "dark G";
}

TEST(TablePrinter, PrinterThatCannotStartReportsFailure)
{
    QTemporaryDir dir;
    // The missing directory is never created, so the PDF file cannot be opened.
    const QString pdf = dir.filePath(QStringLiteral("missing/table.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, pdf);
    const PrintResult result = TablePrinter(runTimeTable(), 622).print(printer);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // A failed start leaves no file behind.
    EXPECT_FALSE(QFile::exists(pdf));
}
