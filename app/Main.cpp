/*
 * Holds the editor's main window: the glyph grid, a status line, the grid's context menu, the menu
 * bar and the file dialogs, together with every command they trigger. Each way of choosing a cell
 * (grid selection, a click on a cell, a click on a glyph) ends in SimpleSet, whose selection
 * callback writes the status line. Cell commands act on the selected cell, and Data_Change edits a
 * cell's segments in the Tselects picker, writing them back only when the picker is accepted.
 * Pattern files pass through FileReader and PatternFile into the grid's patterns and the bit
 * assignment, and saving encodes the same pair. The source export takes its format from the source
 * dialog's selected filter, and printing loads a print module once it first succeeds and keeps it.
 */
#include "Main.h"

#include "FileDialogs.h"
#include "GlyphGrid.h"
#include "MainMenu.h"
#include "PrintModuleLoader.h"
#include "VERSION.h"
#include "dialogs/BIT2IM.h"
#include "dialogs/Fselect.h"
#include "fileio/FileReader.h"
#include "fileio/FileWriter.h"
#include "model/Charset.h"
#include "model/PatternFile.h"
#include "toolkit/ErrorBox.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{

// Shared by savePatternFile and writeSource for every failure to write a file: the path first,
// then the reason.
QString cannotCreate(const QString &path, const QString &reason)
{
    return QStringLiteral("ファイル \"%1\" を作成できません。 %2").arg(path, reason);
}

// FileReader and FileWriter take std::string, so the path is put into the file system's 8-bit
// encoding through QFile::encodeName.
std::string nativePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Why a file could not be read: the system's reason, or what kind of file was refused.
QString readFailure(const FileReader::Result &read)
{
    // A nonzero errorNumber means the system reported the failure, so its text wins over any
    // refused kind; Folder and Nothing also fall through to that text.
    switch (read.errorNumber == 0 ? read.refused : FileReader::Refused::Nothing) {
    case FileReader::Refused::NamedPipe:
        return QStringLiteral("通常のファイルではなく名前付きパイプです。");
    case FileReader::Refused::Socket:
        return QStringLiteral("通常のファイルではなくソケットです。");
    case FileReader::Refused::CharacterDevice:
    case FileReader::Refused::BlockDevice:
        return QStringLiteral("通常のファイルではなくデバイスです。");
    case FileReader::Refused::Other:
        return QStringLiteral("通常のファイルではありません。");
    case FileReader::Refused::Folder:
    case FileReader::Refused::Nothing:
        break;
    }
    return QString::fromLocal8Bit(read.error);
}

} // namespace

// The selection callback dereferences m_statusLine, which only exists after buildClientArea, so
// the selection must not change before that call.
TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_selection(
          [this](const std::string &text) { m_statusLine->setText(QString::fromStdString(text)); })
{
    setWindowTitle(AppTitle() + QStringLiteral("[新規ファイル]"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    // The window's own texts are Japanese, hexadecimal and ASCII, which the gothic face holds
    // whole: looking up fallback faces for missing characters would only cost start-up time.
    font.setStyleStrategy(QFont::NoFontMerging);
    setFont(font);
    m_bitAssign = BitAssignment();
    PopUpMenuCreateset();
    m_mainMenu = new MainMenu(this);
    setMenuBar(m_mainMenu);
    buildClientArea();
    // This hidden glyph serves as the clipboard for the copy and paste cell commands; a paste
    // before any copy writes the glyph's starting pattern.
    m_copyshape = new TSEG7(this);
    m_copyshape->hide();
    m_fileDialogs = new FileDialogs(this);
    m_fileDialogs->DialoginitalDir(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    // The frame, title bar included, starts at the screen's corner. The fixed size is settled
    // first: a resize once the native window exists would make the window system place the
    // client area there instead.
    layout()->activate();
    move(0, 0);
}

void TMainForm::buildClientArea()
{
    auto *client = new QWidget(this);
    // The client area leaves out the status line, so the central widget plus the status bar add up
    // to ClientHeight.
    client->setFixedSize(ClientWidth, ClientHeight - StatusLineHeight);
    m_grid = new GlyphGrid(client);
    m_grid->setGeometry(0, 8, 617, 617);
    m_grid->setTabMovesBetweenCells(true);
    setCentralWidget(client);

    m_statusLine = new QLabel(this);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(StatusLineHeight);
    statusBar()->addWidget(m_statusLine, 1);
    // SetFixedSize locks the window to its layout's size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_grid, &GlyphGrid::GlyphMouseDown, this, &TMainForm::ShapeMouseDown);
    connect(m_grid, &TStringGrid::MouseDown, this, &TMainForm::StringGrid1MouseDown);
    connect(m_grid, &TStringGrid::DblClick, this, &TMainForm::StringGrid1DblClick);
    connect(m_grid, &TStringGrid::KeyDown, this, &TMainForm::StringGrid1KeyDown);
    connect(m_grid, &TStringGrid::ContextPopup, this, &TMainForm::StringGrid1ContextPopup);
    // The hook always returns true, so every cell the grid asks about may be selected, and each
    // selection is recorded through SimpleSet.
    m_grid->setSelectCellHook([this](int col, int row) { return StringGrid1SelectCell(col, row); });
    m_grid->setFocus();
}

void TMainForm::PopUpMenuCreateset()
{
    m_gridPopup = new QMenu(this);
    m_gridPopup->addAction(QStringLiteral("全点灯"), this, &TMainForm::AllShapeTurnOn);
    m_gridPopup->addAction(QStringLiteral("全消灯"), this, &TMainForm::AllShapeTurnOff);
    m_gridPopup->addAction(QStringLiteral("編集"), this, &TMainForm::StringGrid1DblClick);
    m_gridPopup->addAction(QStringLiteral("コピー"), this, &TMainForm::AllShapeCopy);
    m_gridPopup->addAction(QStringLiteral("貼り付け"), this, &TMainForm::AllShapePaset);
}

TSEG7 *TMainForm::SegCells(int col, int row) const
{
    return m_grid->SegCells(col, row);
}

QString TMainForm::statusText() const
{
    return m_statusLine->text();
}

QColor TMainForm::ShapeBit2Color(bool bit)
{
    return bit ? QColor(Qt::black) : QColor(Qt::white);
}

bool TMainForm::Color2ShapeBit(const QColor &color)
{
    // Only exact black reads as a lit segment; any other colour, not just white, reads as dark.
    return color == QColor(Qt::black);
}

void TMainForm::AllShapePropCopy(TSEG7 *copyA, const TSEG7 *copyB)
{
    copyA->setPattern(copyB->pattern());
}

void TMainForm::AllShapePropSet(TSEG7 *copyA, bool bit)
{
    copyA->setPattern(bit ? AllLit : AllDark);
}

template <typename Action> void TMainForm::onSelectedCell(Action action)
{
    // Without a selected cell the command does nothing; with one, SimpleSet re-records the
    // selection before the action runs.
    if (!m_selection.hasCell())
        return;
    SimpleSet(SelCol(), SelRow());
    action(SegCells(SelCol(), SelRow()));
}

void TMainForm::AllShapeTurnOn()
{
    onSelectedCell([](TSEG7 *glyph) { AllShapePropSet(glyph, true); });
}

void TMainForm::AllShapeTurnOff()
{
    onSelectedCell([](TSEG7 *glyph) { AllShapePropSet(glyph, false); });
}

void TMainForm::AllShapeCopy()
{
    onSelectedCell([this](TSEG7 *glyph) { AllShapePropCopy(m_copyshape, glyph); });
}

void TMainForm::AllShapePaset()
{
    onSelectedCell([this](TSEG7 *glyph) { AllShapePropCopy(glyph, m_copyshape); });
}

bool TMainForm::StringGrid1SelectCell(int col, int row)
{
    SimpleSet(col, row);
    return true;
}

void TMainForm::StringGrid1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    // Recorded in grid coordinates, because double clicks and the bit-position dialog have no
    // position of their own and use this one.
    m_lastMousePos = QPoint(x, y);
    const QPoint cell = m_grid->MouseToCell(x, y);
    SimpleSet(cell.x(), cell.y());
}

void TMainForm::ShapeMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    const QPoint cell = m_grid->MouseToCell(x, y);
    // A press on a glyph never reaches the grid, so the grid's current cell is moved here before
    // the press is handled as an ordinary grid press.
    m_grid->SetCol(cell.x());
    m_grid->SetRow(cell.y());
    StringGrid1MouseDown(button, shift, x, y);
}

void TMainForm::StringGrid1DblClick()
{
    // The "編集" item of the context menu also lands here, and it uses the position that
    // StringGrid1ContextPopup stored.
    StringGridMoseDownleft(m_lastMousePos.x(), m_lastMousePos.y());
}

void TMainForm::StringGridMoseDownleft(int x, int y)
{
    const QPoint cell = m_grid->MouseToCell(x, y);
    Data_Change(cell.x(), cell.y());
}

void TMainForm::StringGrid1KeyDown(int key, Qt::KeyboardModifiers)
{
    // Return and Enter edit the grid's current cell, so the keyboard alone can reach the picker.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Data_Change(m_grid->Col(), m_grid->Row());
}

void TMainForm::StringGrid1ContextPopup(const QPoint &mousePos)
{
    m_lastMousePos = mousePos;
    // The menu opens 20 pixels to the right of the click, measured from the frame's corner: with
    // the frame at (100,50) and a click at (30,40), it opens at (150,90).
    const QPoint at = frameGeometry().topLeft() + QPoint(mousePos.x() + 20, mousePos.y());
    m_gridPopup->popup(at);
}

void TMainForm::Data_Change(int col, int row)
{
    // Header cells and cells outside the body are ignored.
    if (!CellAddress::isBody(col, row))
        return;
    SimpleSet(col, row);
    TSEG7 *glyph = SegCells(col, row);
    Tselects picker(this);
    // Each bar starts black for a lit segment and white for a dark one; afterwards each bar's
    // colour is read back, so the picker returns flags purely through those colours.
    for (int i = 0; i < SegmentCount; ++i)
        picker.bar(i)->Brush()->SetColor(ShapeBit2Color(glyph->segment(i)));
    picker.placeAt(QCursor::pos());
    picker.exec();
    if (!picker.accepted())
        return;
    for (int i = 0; i < SegmentCount; ++i)
        glyph->setSegment(i, Color2ShapeBit(picker.bar(i)->Brush()->Color()));
}

void TMainForm::setCurrentFile(const QString &path)
{
    m_currentFileName = path;
    setWindowTitle(AppTitle() + QLatin1Char('[') + path + QLatin1Char(']'));
}

void TMainForm::FileOpen()
{
    const QString path = FileDialogs::run(m_fileDialogs->OpenDialog());
    if (!path.isEmpty())
        openPatternFile(path);
}

bool TMainForm::openPatternFile(const QString &path)
{
    const FileReader::Result read = FileReader::read(nativePath(path), PatternFile::FileSize);
    if (!read.ok) {
        ErrorBox::show(
            this, QStringLiteral("ファイル %1 は開けません。 %2 ").arg(path, readFailure(read)));
        return false;
    }
    const PatternFile::Decoded file =
        PatternFile::decode(read.bytes, m_grid->patterns(), m_bitAssign);
    // The grid, the bit assignment and the window title change only on an Ok decode; both failures
    // leave all three as they were.
    switch (file.status) {
    case PatternFile::Status::WrongSignature:
        ErrorBox::show(this, QStringLiteral("ファイルフォーマットが異なります"),
                       QMessageBox::Cancel);
        return false;
    case PatternFile::Status::Damaged:
        ErrorBox::show(this, QStringLiteral("ファイルが壊れています"));
        return false;
    case PatternFile::Status::Ok:
        break;
    }
    m_grid->setPatterns(file.patterns);
    m_bitAssign = file.assignment;
    setCurrentFile(path);
    return true;
}

void TMainForm::FileSaveAs()
{
    const QString path = FileDialogs::run(m_fileDialogs->SaveDialog());
    if (!path.isEmpty())
        savePatternFile(path);
}

bool TMainForm::savePatternFile(const QString &path)
{
    // The title changes only after a successful write, so a failed save keeps the previous file's
    // name in it.
    const std::vector<std::uint8_t> bytes = PatternFile::encode(m_grid->patterns(), m_bitAssign);
    const FileWriter::Result written = FileWriter::write(nativePath(path), bytes);
    if (!written.ok) {
        ErrorBox::show(this, cannotCreate(path, QString::fromLocal8Bit(written.error)));
        return false;
    }
    setCurrentFile(path);
    return true;
}

void TMainForm::outsrcClick()
{
    const QString chosen = m_fileDialogs->runSource();
    if (chosen.isEmpty())
        return;
    const SourceFormat format = m_fileDialogs->sourceFormat();
    // If the completed name differs, it is stored so that writeSource writes to it; answering No
    // to the replace question ends the export without writing.
    const QString completed =
        QString::fromStdString(SourceWriter::completedName(chosen.toStdString(), format));
    if (completed != chosen) {
        m_fileDialogs->setSourceFileName(completed);
        // The dialog asked about the name as typed; the completed one may exist too.
        if (QFileInfo::exists(completed) && !confirmReplace(completed))
            return;
    }
    // Each branch calls writeSource, which takes its path from sourceFileName, the name set by
    // runSource or by the completion above.
    switch (format) {
    case SourceFormat::Assembler:
        ASM_SrcOut();
        break;
    case SourceFormat::C:
        C_SrcOut();
        break;
    case SourceFormat::Pascal:
        PAS_SrcOut();
        break;
    }
}

bool TMainForm::confirmReplace(const QString &path)
{
    const QString text = QStringLiteral("%1 は既に存在します。\n上書きしますか?").arg(path);
    // No is the default button, so pressing Enter keeps the existing file.
    return QMessageBox::question(this, QStringLiteral("ソース出力"), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

bool TMainForm::writeSource(SourceFormat format)
{
    const QString path = m_fileDialogs->sourceFileName();
    // Encoding happens before any file is touched, so text that cannot be encoded in the locale's
    // charset leaves the target untouched.
    const EncodedText text =
        SourceWriter::write(format, m_grid->patterns(), m_bitAssign, Charset::localeCharset());
    if (!text.ok) {
        ErrorBox::show(this, cannotCreate(path, QString::fromStdString(text.error)));
        return false;
    }
    const FileWriter::Result written = FileWriter::write(nativePath(path), text.bytes);
    if (!written.ok)
        ErrorBox::show(this, cannotCreate(path, QString::fromLocal8Bit(written.error)));
    return written.ok;
}

PrintModule *TMainForm::printModule()
{
    // Only a successful load is kept; after a failure each later print command tries again and
    // shows its error again.
    if (!m_printModule) {
        PrintModuleLoader::Result loaded = PrintModuleLoader::load();
        if (!loaded.module) {
            ErrorBox::show(this, loaded.error);
            return nullptr;
        }
        m_printModule = std::move(loaded.module);
    }
    return m_printModule.get();
}

QPrinter *TMainForm::printer()
{
    PrintModule *module = printModule();
    return module ? &module->printer() : nullptr;
}

void TMainForm::FilePrint()
{
    PrintModule *module = printModule();
    // The page is printed only when the user accepts the print dialog.
    if (module && module->execPrintDialog(this))
        Printer_Out();
}

void TMainForm::FilePrintSetup()
{
    if (PrintModule *module = printModule())
        module->execPageSetupDialog(this);
}

void TMainForm::Printer_Out()
{
    PrintModule *module = printModule();
    if (!module)
        return;
    const PrintResult result = module->print(m_grid->printTable(), frameGeometry().width());
    if (!result.ok)
        ErrorBox::show(this, result.error);
}

void TMainForm::BITc1Click()
{
    // Nothing happens until setBitForm has been called; the dialog opens at the window's corner
    // plus the last stored press position.
    if (m_bitForm)
        m_bitForm->run(m_bitAssign, frameGeometry().topLeft() + m_lastMousePos);
}

void TMainForm::HelpAbout()
{
    TAboutBox box(this);
    box.exec();
}
