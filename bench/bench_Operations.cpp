// Time per file operation of the main window (open, save, export in each format), of the
// source writer alone, and per printed page (layout alone, drawing into a recording QPicture,
// into a 300 dpi page image, and a whole PDF print job).

#include "app/FileDialogs.h"
#include "app/GlyphGrid.h"
#include "app/Main.h"
#include "model/SourceWriter.h"
#include "print/TablePrinter.h"
#include "toolkit/ApplicationSetup.h"
#include "toolkit/ErrorBox.h"

#include <QApplication>
#include <QImage>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

// A4 at 600 dpi as a PDF printer reports it, and at 300 dpi for the page image.
const QSize PageAt600Dpi(4958, 7016);
const QSize PageAt300Dpi(2480, 3508);

// One main window with a varied table, shared by every benchmark.
struct Fixture {
    QTemporaryDir dir;
    TMainForm form;

    Fixture()
    {
        ErrorBox::setInterceptor([](const QString &text, QMessageBox::StandardButton) {
            qFatal("unexpected error box: %s", qPrintable(text));
        });
        for (int code = 0; code < CellAddress::CodeCount; ++code)
            form.StringGrid1()->glyphOfCode(code)->setPattern(
                fromStoredByte(static_cast<std::uint8_t>(code * 37)));
        form.show();
        form.savePatternFile(path("table.QVX"));
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    TablePrinter printer() const
    {
        return TablePrinter(form.StringGrid1()->printTable(), form.frameGeometry().width());
    }
};

Fixture *fixture = nullptr;

void BM_OpenPatternFile(benchmark::State &state)
{
    const QString path = fixture->path("table.QVX");
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture->form.openPatternFile(path));
}
BENCHMARK(BM_OpenPatternFile);

void BM_SavePatternFile(benchmark::State &state)
{
    const QString path = fixture->path("saved.QVX");
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture->form.savePatternFile(path));
}
BENCHMARK(BM_SavePatternFile);

void BM_Export(benchmark::State &state)
{
    const auto format = static_cast<SourceFormat>(state.range(0));
    const char *names[] = {"", "table.ASM", "table.C", "table.PAS"};
    fixture->form.fileDialogs()->setSourceFileName(fixture->path(names[state.range(0)]));
    for (auto _ : state) {
        switch (format) {
        case SourceFormat::Assembler:
            fixture->form.ASM_SrcOut();
            break;
        case SourceFormat::C:
            fixture->form.C_SrcOut();
            break;
        case SourceFormat::Pascal:
            fixture->form.PAS_SrcOut();
            break;
        }
    }
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_Export)->DenseRange(1, 3);

// The source writer alone: the table's text in UTF-8 or CP932, without the file.
void BM_WriteSource(benchmark::State &state)
{
    const auto format = static_cast<SourceFormat>(state.range(0));
    const char *formats[] = {"", "assembler", "C", "Pascal"};
    const std::string charset = state.range(1) ? "CP932" : "UTF-8";
    SourceWriter::Patterns patterns{};
    for (std::size_t code = 0; code < patterns.size(); ++code)
        patterns[code] = fromStoredByte(static_cast<std::uint8_t>(code * 37));
    const BitAssignment assignment;
    for (auto _ : state)
        benchmark::DoNotOptimize(SourceWriter::write(format, patterns, assignment, charset));
    state.SetLabel(std::string(formats[state.range(0)]) + " in " + charset);
}
BENCHMARK(BM_WriteSource)->ArgsProduct({{1, 2, 3}, {0, 1}});

void BM_PrintLayout(benchmark::State &state)
{
    const TablePrinter printer = fixture->printer();
    for (auto _ : state)
        benchmark::DoNotOptimize(printer.layoutFor(PageAt600Dpi.width(), PageAt600Dpi.height()));
}
BENCHMARK(BM_PrintLayout);

// Reading the table from the window, laying out and drawing the page as drawing commands.
void BM_PrintPageRecorded(benchmark::State &state)
{
    for (auto _ : state) {
        QPicture picture;
        picture.setBoundingRect(QRect(QPoint(0, 0), PageAt600Dpi));
        if (!fixture->printer().paint(picture).ok)
            state.SkipWithError("drawing failed");
        benchmark::DoNotOptimize(picture.size());
    }
}
BENCHMARK(BM_PrintPageRecorded)->Unit(benchmark::kMillisecond);

void BM_PrintPageImage300Dpi(benchmark::State &state)
{
    QImage page(PageAt300Dpi, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        if (!fixture->printer().paint(page).ok)
            state.SkipWithError("drawing failed");
    }
}
BENCHMARK(BM_PrintPageImage300Dpi)->Unit(benchmark::kMillisecond);

// The whole job as Printer_Out runs it, into a 600 dpi PDF file.
void BM_PrintJobPdf(benchmark::State &state)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fixture->path("page.pdf"));
    for (auto _ : state) {
        if (!fixture->printer().print(printer).ok)
            state.SkipWithError("printing failed");
    }
}
BENCHMARK(BM_PrintJobPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto shared = std::make_unique<Fixture>();
    fixture = shared.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
