// Start-up to the first complete paint: the editor's main window against two yardsticks of
// the same size, a bare QMainWindow and a bare one with the editor's Japanese menu bar, status
// line and window font (quillet_bench_bare and quillet_bench_bare_menus, programs of their own
// beside this one). Each start-up runs in its own process, so that peak resident memory
// belongs to one window.
//
//   quillet_bench_startup [RUNS]        runs the three kinds RUNS times (default 15), in turn
//   quillet_bench_startup --child main  one start-up of the main window
// A child prints its two times in milliseconds and its window's size.

#include "app/GlyphGrid.h"
#include "app/Main.h"
#include "controls/Seg7.h"
#include "dialogs/BIT2IM.h"
#include "toolkit/ApplicationSetup.h"

#include <QApplication>
#include <QEvent>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Remembers which of the watched widgets and controls have received a paint event. One filter
// on the application sees them all, so the watch adds no memory to each of them that the
// yardsticks, which watch only their window, would not pay.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(const QList<QObject *> &objects) : m_waiting(objects.begin(), objects.end())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool allPainted() const { return m_waiting.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_waiting.remove(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    QSet<QObject *> m_waiting;
};

// Shows the window and runs the loop until every watched object has painted once.
double showUntilPainted(QWidget &window, const QList<QObject *> &watched)
{
    const Clock::time_point start = Clock::now();
    const PaintWatch watch(watched);
    window.show();
    while (!watch.allPainted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return millisecondsSince(start);
}

int child(const Clock::time_point processStart, int argc, char **argv)
{
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    const Clock::time_point windowStart = Clock::now();
    TMainForm form;
    TBITFORM bitForm;
    form.setBitForm(&bitForm);
    // The window and every glyph: the grid is complete when the last glyph has painted.
    QList<QObject *> watched{&form};
    watched << form.StringGrid1();
    for (int col = 1; col <= 16; ++col) {
        for (int row = 1; row <= 16; ++row)
            watched << form.SegCells(col, row);
    }
    showUntilPainted(form, watched);
    std::printf("%.3f %.3f %d %d\n", millisecondsSince(processStart),
                millisecondsSince(windowStart), form.width(), form.height());
    return 0;
}

struct Sample {
    double process = 0; // from main() to the first complete paint
    double window = 0;  // from creating the window to the first complete paint
    long peakKiB = 0;
    int width = 0;
    int height = 0;
};

// Runs one child: program is the path to run, args the words after its name.
Sample runChild(const std::string &program, std::vector<std::string> args)
{
    int out[2];
    if (pipe(out) != 0)
        std::exit(2);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char *> argv{const_cast<char *>(program.c_str())};
        for (std::string &arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    char buffer[128] = {};
    std::size_t used = 0;
    ssize_t got = 0;
    while ((got = read(out[0], buffer + used, sizeof buffer - 1 - used)) > 0)
        used += static_cast<std::size_t>(got);
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Sample sample;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(buffer, "%lf %lf %d %d", &sample.process, &sample.window, &sample.width,
                    &sample.height) != 4) {
        std::fprintf(stderr, "start-up of %s failed\n", program.c_str());
        std::exit(1);
    }
    sample.peakKiB = usage.ru_maxrss;
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Summary {
    double process = 0;
    double window = 0;
    double peakMiB = 0;
};

Summary summarize(const std::vector<Sample> &samples)
{
    std::vector<double> process;
    std::vector<double> window;
    std::vector<double> peak;
    for (const Sample &s : samples) {
        process.push_back(s.process);
        window.push_back(s.window);
        peak.push_back(static_cast<double>(s.peakKiB) / 1024.0);
    }
    return {median(process), median(window), median(peak)};
}

// The yardsticks are built beside this program.
std::string sibling(const char *self, const char *name)
{
    std::string path = self;
    const std::size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

void printRow(const char *what, const Summary &s)
{
    std::printf("  %-30s %12.1f %12.1f %12.1f\n", what, s.process, s.window, s.peakMiB);
}

void printRatio(const char *what, const Summary &a, const Summary &b)
{
    std::printf("  %-30s %12.2f %12.2f %+12.1f\n", what, a.process / b.process, a.window / b.window,
                a.peakMiB - b.peakMiB);
}

} // namespace

int main(int argc, char **argv)
{
    const Clock::time_point processStart = Clock::now();
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return child(processStart, argc, argv);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string bare = sibling(argv[0], "quillet_bench_bare");
    const std::string bareMenus = sibling(argv[0], "quillet_bench_bare_menus");
    std::vector<Sample> mainRuns;
    std::vector<Sample> bareRuns;
    std::vector<Sample> menuRuns;
    for (int i = 0; i < runs; ++i) {
        const Sample main = runChild(argv[0], {"--child", "main"});
        mainRuns.push_back(main);
        const std::vector<std::string> size{std::to_string(main.width),
                                            std::to_string(main.height)};
        bareRuns.push_back(runChild(bare, size));
        menuRuns.push_back(runChild(bareMenus, size));
    }
    const Summary main = summarize(mainRuns);
    const Summary plain = summarize(bareRuns);
    const Summary menus = summarize(menuRuns);
    std::printf("start-up to first complete paint, median of %d runs each (%s platform, "
                "windows of %d x %d)\n",
                runs, qEnvironmentVariable("QT_QPA_PLATFORM", "default").toLocal8Bit().constData(),
                mainRuns.front().width, mainRuns.front().height);
    std::printf("  %-30s %12s %12s %12s\n", "", "process ms", "window ms", "peak RSS MiB");
    printRow("main window (256 glyphs)", main);
    printRow("bare QMainWindow", plain);
    printRow("bare with menus", menus);
    std::printf("  %-30s %12s %12s %12s\n", "", "", "", "MiB more");
    printRatio("ratio main / bare", main, plain);
    printRatio("ratio main / bare with menus", main, menus);
    return 0;
}
