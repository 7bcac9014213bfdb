// The yardsticks of the start-up benchmark, as small programs of their own that link nothing
// but Qt Widgets: a bare QMainWindow, and (built with BARE_WITH_MENUS) the same window with
// the editor's menu bar, status line and Japanese window font. Neither loads a translation or
// the print library.
//
//   quillet_bench_bare[_menus] W H     one start-up of a W x H window
// It prints its two times in milliseconds (from main(), from creating the window to the first
// complete paint) and its window's size.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *widget) { widget->installEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

#ifdef BARE_WITH_MENUS
// The editor's menu bar: the same captions, separators, shortcuts and checked submenu, with
// no handlers behind them.
void addMenuBar(QMainWindow &window)
{
    QMenuBar *bar = window.menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    file->addAction(QStringLiteral("開く(&O)..."));
    file->addAction(QStringLiteral("名前をつけて保存(&A)..."));
    file->addAction(QStringLiteral("ソース出力(&S)"));
    file->addSeparator();
    file->addAction(QStringLiteral("印刷(&P)..."));
    file->addAction(QStringLiteral("プリンタの設定(&R)..."));
    file->addSeparator();
    file->addAction(QStringLiteral("終了(&X)"));
    QMenu *edit = bar->addMenu(QStringLiteral("編集(&E)"));
    edit->addAction(QStringLiteral("コピー(&C)"))->setShortcut(QKeySequence::Copy);
    edit->addAction(QStringLiteral("貼り付け(&P)"))->setShortcut(QKeySequence::Paste);
    QMenu *settings = bar->addMenu(QStringLiteral("設定(&C)"));
    settings->menuAction()->setCheckable(true);
    settings->menuAction()->setChecked(true);
    settings->addAction(QStringLiteral("BIT位置設定(&c)"));
    bar->addMenu(QStringLiteral("ヘルプ(&H)"))->addAction(QStringLiteral("バージョン情報(&A)..."));
}

void addStatusLine(QMainWindow &window)
{
    window.statusBar()->setSizeGripEnabled(false);
    window.statusBar()->setFixedHeight(24);
    window.statusBar()->addWidget(new QLabel, 1);
}
#endif

} // namespace

int main(int argc, char **argv)
{
    const Clock::time_point processStart = Clock::now();
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
#ifdef BARE_WITH_MENUS
    // The editor's font lookup: its classic face name stands for the installed gothic.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                QStringLiteral("Noto Sans CJK JP")});
#endif
    const Clock::time_point windowStart = Clock::now();
    QMainWindow window;
#ifdef BARE_WITH_MENUS
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    window.setFont(font);
    addMenuBar(window);
    addStatusLine(window);
#endif
    window.setCentralWidget(new QWidget);
    window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    const FirstPaint watch(&window);
    window.show();
    while (!watch.painted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%.3f %.3f %d %d\n", millisecondsSince(processStart),
                millisecondsSince(windowStart), window.width(), window.height());
    return 0;
}
