#pragma once

#include "PrintLayout.h"

#include "model/Pattern.h"

#include <QString>

#include <array>
#include <functional>

class QPaintDevice;
class QPainter;
class QPrinter;

// What the main window hands over for printing, read from its grid and glyphs.
struct PrintTable {
    PrintGrid grid;
    // The grid's header texts as its cells hold them: columnHeaders[c] is Cells[c, 0]
    // (0 being the corner) and rowHeaders[r] is Cells[0, r] (index 0 is not printed).
    std::array<QString, PrintGrid::Count> columnHeaders;
    std::array<QString, PrintGrid::Count> rowHeaders;
    // The 256 patterns in code order.
    std::array<Pattern, PrintLayout::CellCount> patterns{};
};

// The outcome of a print: ok, or the reason it failed for the error box.
struct PrintResult {
    bool ok = true;
    QString error;
};

// Prints the pattern table on one page: grid lines, headers, then every glyph column by
// column through one temporary glyph, scaled so that the main window's outer width maps
// onto the page width.
class TablePrinter
{
public:
    static QString jobTitle() { return QStringLiteral("Vexmora"); }

    TablePrinter(const PrintTable &table, int windowWidth);

    PrintLayout layoutFor(int pageWidth, int pageHeight) const;

    // Prints one document of one page. A failure to begin, a printer in its error state
    // or a failure to finish aborts the job and is reported, never a half page as done.
    // Output to a PDF file replaces the file only with a whole page; the printer passed in
    // lends its settings to a job of its own, so a failed job leaves it as it was.
    PrintResult print(QPrinter &printer) const;
    // Draws the page onto any paint device, whose size stands for the printable page.
    PrintResult paint(QPaintDevice &device) const;
    // Draws the page with an active painter.
    void drawPage(QPainter &painter, const PrintLayout &layout) const;

private:
    using FailureCheck = std::function<bool()>;

    PrintResult printToFile(const QPrinter &settings) const;
    PrintResult printJob(QPrinter &printer) const;
    // Draws the page, asking failed() between the steps; false when it stopped early.
    bool draw(QPainter &painter, const PrintLayout &layout, const FailureCheck &failed) const;
    void drawLines(QPainter &painter, const PrintLayout &layout) const;
    void drawHeaders(QPainter &painter, const PrintLayout &layout) const;
    bool drawGlyphs(QPainter &painter, const PrintLayout &layout, const FailureCheck &failed) const;

    PrintTable m_table;
    int m_windowWidth;
};
