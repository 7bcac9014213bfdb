// Counts the glyphs that repaint after one change in the shown main window: one segment of one
// cell, opening a file (the same table, a table with a few cells changed, a table with every
// cell changed) and all-on applied to one cell. Prints the counts and exits with 1 unless
// exactly the glyphs whose pattern changed repaint. Then times opening a file that changes
// every cell: the open itself, and until the window is repainted.

#include "app/GlyphGrid.h"
#include "app/Main.h"
#include "model/PatternFile.h"
#include "toolkit/ApplicationSetup.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{

// Counts paint events per glyph, over the whole application.
class GlyphPaints : public QObject
{
public:
    GlyphPaints() { qApp->installEventFilter(this); }
    ~GlyphPaints() override { qApp->removeEventFilter(this); }

    void reset()
    {
        m_glyphs.clear();
        m_events = 0;
    }
    int glyphs() const { return static_cast<int>(m_glyphs.size()); }
    int events() const { return m_events; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<TSEG7 *>(watched)) {
            m_glyphs.insert(watched);
            ++m_events;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QSet<QObject *> m_glyphs;
    int m_events = 0;
};

// Delivers every pending repaint; an update asked for while a paint runs needs another pass.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void writeTable(const QString &path, const PatternFile::Patterns &patterns,
                const BitAssignment &assignment)
{
    const std::vector<std::uint8_t> bytes = PatternFile::encode(patterns, assignment);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char *>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        std::exit(2);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Opens the two files in turn, each changing every cell, and prints the median times of the
// open and of the open with the repaint that follows it.
[[gnu::noinline]] void timeFullTableRepaint(TMainForm &form, const QString &one,
                                            const QString &other, int runs)
{
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    std::vector<double> open;
    std::vector<double> repainted;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        form.openPatternFile(i % 2 ? one : other);
        const Clock::time_point opened = Clock::now();
        settle();
        open.push_back(ms(opened - start));
        repainted.push_back(ms(Clock::now() - start));
    }
    std::printf("open a file that changes all 256 cells, median of %d runs\n", runs);
    std::printf("  %-28s %8.2f ms\n", "open", median(open));
    std::printf("  %-28s %8.2f ms\n", "open until repainted", median(repainted));
}

struct Case {
    const char *what;
    int changed; // glyphs whose pattern the change alters: exactly these must repaint
    std::function<void()> prepare;
    std::function<void()> change;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    QTemporaryDir dir;
    TMainForm form;
    form.show();
    settle();

    GlyphGrid *grid = form.StringGrid1();
    const PatternFile::Patterns start = grid->patterns();
    PatternFile::Patterns fewChanged = start;
    for (int code : {0x00, 0x41, 0xFF})
        fewChanged[static_cast<std::size_t>(code)] = AllDark;
    PatternFile::Patterns allChanged{};
    allChanged.fill(fromStoredByte(0x3F));
    const QString same = dir.filePath("same.QVX");
    const QString few = dir.filePath("few.QVX");
    const QString all = dir.filePath("all.QVX");
    writeTable(same, start, form.BitAssign());
    writeTable(few, fewChanged, form.BitAssign());
    writeTable(all, allChanged, form.BitAssign());

    TSEG7 *glyph = form.SegCells(5, 5);
    TSEG7 *dark = form.SegCells(9, 9);
    const auto openSame = [&] { form.openPatternFile(same); };
    const Case cases[] = {
        {"one segment of one cell", 1, openSame, [&] { glyph->setSegment(0, !glyph->segment(0)); }},
        {"the same segment set again", 0, {}, [&] { glyph->setSegment(0, glyph->segment(0)); }},
        {"open: the same table", 0, openSame, openSame},
        {"open: 3 cells changed", 3, openSame, [&] { form.openPatternFile(few); }},
        {"open: every cell changed", 256, openSame, [&] { form.openPatternFile(all); }},
        {"all-on of a dark cell", 1,
         [&] {
             openSame();
             dark->setPattern(AllDark);
             form.SimpleSet(9, 9);
         },
         [&] { form.AllShapeTurnOn(); }},
        {"all-on of a lit cell", 0, {}, [&] { form.AllShapeTurnOn(); }},
    };
    bool ok = true;
    {
        GlyphPaints paints;
        std::printf("glyphs repainted per change (paint events in brackets)\n");
        for (const Case &c : cases) {
            if (c.prepare)
                c.prepare();
            settle();
            paints.reset();
            c.change();
            settle();
            std::printf("  %-28s %4d (%d), expected %d\n", c.what, paints.glyphs(), paints.events(),
                        c.changed);
            ok = ok && paints.glyphs() == c.changed;
        }
    }
    std::printf("\n");
    timeFullTableRepaint(form, same, all, argc > 1 ? std::max(2, std::atoi(argv[1])) : 201);
    return ok ? 0 : 1;
}
