#include "TablePrinter.h"

#include "controls/Seg7.h"
#include "fileio/FileWriter.h"
#include "toolkit/Canvas.h"
#include "toolkit/TBrush.h"
#include "toolkit/TFont.h"
#include "toolkit/TPen.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

namespace
{

PrintResult failure(const QString &reason)
{
    return {false, reason};
}

QString tooSmallText()
{
    return QStringLiteral("用紙が小さすぎるため、表を印刷できません。");
}

QString beginFailedText()
{
    return QStringLiteral("印刷を開始できません。");
}

QString printerErrorText()
{
    return QStringLiteral("印刷中にプリンタでエラーが発生しました。印刷を中止しました。");
}

QString endFailedText()
{
    return QStringLiteral("印刷を終了できません。");
}

QString cannotWriteText(const QString &path, const QString &reason)
{
    return QStringLiteral("印刷結果をファイル \"%1\" に書き込めません。 %2").arg(path, reason);
}

QString incompleteText()
{
    return QStringLiteral("出力を最後まで書き込めませんでした。ディスクの空きを確認してください。");
}

// A PDF is whole when it ends in its end-of-file marker and the cross-reference table
// stands at the offset its trailer names: a write lost on the way leaves one of them out
// of place, since the PDF writer does not report failed writes itself.
bool isWholePdf(const QByteArray &bytes)
{
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype trailer = bytes.lastIndexOf("startxref");
    if (trailer < 0)
        return false;
    bool ok = false;
    const qsizetype offset =
        bytes.mid(trailer + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && offset >= 0 && offset < trailer && bytes.mid(offset, 4) == "xref";
}

// A new printer for one PDF job with the settings of the kept one. A job that fails
// leaves its printer unusable, so the kept printer never prints itself.
void copySettings(const QPrinter &from, QPrinter &to)
{
    to.setOutputFormat(QPrinter::PdfFormat);
    to.setResolution(from.resolution());
    to.setPageLayout(from.pageLayout());
    to.setFullPage(from.fullPage());
    to.setColorMode(from.colorMode());
    to.setPdfVersion(from.pdfVersion());
    to.setCreator(from.creator());
    to.setDocName(from.docName());
}

// Stops the job. An engine that cannot abort (the PDF engine among them) still writes
// its output when the painter ends, so a half-written output file is removed.
void abortJob(QPrinter &printer, QPainter &painter)
{
    const bool aborted = printer.abort();
    painter.end();
    if (!aborted && !printer.outputFileName().isEmpty())
        QFile::remove(printer.outputFileName());
}

} // namespace

TablePrinter::TablePrinter(const PrintTable &table, int windowWidth)
    : m_table(table), m_windowWidth(windowWidth)
{
}

PrintLayout TablePrinter::layoutFor(int pageWidth, int pageHeight) const
{
    return PrintLayout(pageWidth, pageHeight, m_windowWidth, m_table.grid);
}

PrintResult TablePrinter::print(QPrinter &printer) const
{
    printer.setDocName(jobTitle());
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printToFile(printer);
    return printJob(printer);
}

// The page goes to a temporary file first; the target is replaced only by a whole PDF, so
// a full disk or a device that takes nothing leaves an older file as it was.
PrintResult TablePrinter::printToFile(const QPrinter &settings) const
{
    const QString target = settings.outputFileName();
    QTemporaryFile output(QDir::tempPath() + QStringLiteral("/quillet-print-XXXXXX.pdf"));
    if (!output.open())
        return failure(cannotWriteText(target, output.errorString()));
    output.close();

    QPrinter job(QPrinter::HighResolution);
    copySettings(settings, job);
    job.setOutputFileName(output.fileName());
    const PrintResult printed = printJob(job);
    if (!printed.ok)
        return printed;

    if (!output.open())
        return failure(cannotWriteText(target, output.errorString()));
    const QByteArray bytes = output.readAll();
    if (output.error() != QFileDevice::NoError)
        return failure(cannotWriteText(target, output.errorString()));
    if (!isWholePdf(bytes))
        return failure(cannotWriteText(target, incompleteText()));
    const FileWriter::Result written = FileWriter::write(
        QFile::encodeName(target).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written.ok)
        return failure(cannotWriteText(target, QString::fromLocal8Bit(written.error)));
    return {};
}

PrintResult TablePrinter::printJob(QPrinter &printer) const
{
    const PrintLayout layout = layoutFor(printer.width(), printer.height());
    if (!layout.isValid())
        return failure(tooSmallText());

    QPainter painter;
    if (!painter.begin(&printer)) {
        printer.abort();
        return failure(beginFailedText());
    }
    const auto failed = [&printer] { return printer.printerState() == QPrinter::Error; };
    if (!draw(painter, layout, failed)) {
        abortJob(printer, painter);
        return failure(printerErrorText());
    }
    if (!painter.end() || failed())
        return failure(endFailedText());
    return {};
}

PrintResult TablePrinter::paint(QPaintDevice &device) const
{
    const PrintLayout layout = layoutFor(device.width(), device.height());
    if (!layout.isValid())
        return failure(tooSmallText());
    QPainter painter;
    if (!painter.begin(&device))
        return failure(beginFailedText());
    drawPage(painter, layout);
    if (!painter.end())
        return failure(endFailedText());
    return {};
}

void TablePrinter::drawPage(QPainter &painter, const PrintLayout &layout) const
{
    draw(painter, layout, [] { return false; });
}

bool TablePrinter::draw(QPainter &painter, const PrintLayout &layout,
                        const FailureCheck &failed) const
{
    drawLines(painter, layout);
    if (failed())
        return false;
    drawHeaders(painter, layout);
    if (failed())
        return false;
    return drawGlyphs(painter, layout, failed);
}

// Black grid lines over a white brush, each with its own pen width.
void TablePrinter::drawLines(QPainter &painter, const PrintLayout &layout) const
{
    TBrush brush;
    brush.SetColor(Qt::white);
    Canvas::applyBrush(painter, brush);
    TPen pen;
    pen.SetColor(Qt::black);
    const auto drawLine = [&](const GridLine &line) {
        pen.SetWidth(line.penWidth);
        Canvas::applyPen(painter, pen);
        painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    };
    for (const GridLine &line : layout.horizontalLines())
        drawLine(line);
    for (const GridLine &line : layout.verticalLines())
        drawLine(line);
}

void TablePrinter::drawHeaders(QPainter &painter, const PrintLayout &layout) const
{
    TFont font;
    font.SetName(QStringLiteral("ＭＳ Ｐゴシック"));
    font.SetSize(10);
    font.SetColor(Qt::black);
    const unsigned flags = Canvas::DT_SINGLELINE | Canvas::DT_VCENTER | Canvas::DT_CENTER;
    const auto drawHeader = [&](const EdgeRect &edges, const QString &text) {
        const QRect rect = Canvas::rectFromEdges(edges.left, edges.top, edges.right, edges.bottom);
        Canvas::drawText(painter, rect, text, flags, font);
    };
    for (int r = 1; r <= PrintLayout::BodyCount; ++r)
        drawHeader(layout.rowHeader(r), m_table.rowHeaders[r]);
    for (int c = 0; c < PrintGrid::Count; ++c)
        drawHeader(layout.columnHeader(c), m_table.columnHeaders[c]);
}

// One glyph that is never shown carries each cell's pattern and size to PrintTo. A box
// left without room at a small scale draws nothing.
bool TablePrinter::drawGlyphs(QPainter &painter, const PrintLayout &layout,
                              const FailureCheck &failed) const
{
    TSEG7 glyph;
    glyph.Pen()->SetColor(Qt::black);
    glyph.Brush()->SetColor(Qt::black);
    for (int column = 0; column < PrintLayout::BodyCount; ++column) {
        for (int row = 0; row < PrintLayout::BodyCount; ++row) {
            const int code = column * PrintLayout::BodyCount + row;
            const GlyphBox &box = layout.glyphBox(code);
            if (box.width <= 0 || box.height <= 0)
                continue;
            glyph.setPattern(m_table.patterns[code]);
            glyph.resize(box.width, box.height);
            glyph.PrintTo(painter, box.left, box.top);
        }
        if (failed())
            return false;
    }
    return true;
}
