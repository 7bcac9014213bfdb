#pragma once

#include "model/BitAssignment.h"
#include "model/Selection.h"
#include "model/SourceWriter.h"
#include "print/PrintModule.h"

#include <QMainWindow>
#include <QPoint>

#include <QString>
#include <memory>

class FileDialogs;
class GlyphGrid;
class MainMenu;
class QLabel;
class QMenu;
class QPrinter;
class TBITFORM;
class TSEG7;

// The main window: the whole table as a grid of live glyphs, the status line with the
// selected cell's address, the grid's context menu and the menu bar's commands.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 618;
    static constexpr int ClientHeight = 652;
    static constexpr int StatusLineHeight = 24;

    explicit TMainForm(QWidget *parent = nullptr);

    GlyphGrid *StringGrid1() const { return m_grid; }
    TSEG7 *SegCells(int col, int row) const;
    TSEG7 *copyshape() const { return m_copyshape; }
    QMenu *GridPopup() const { return m_gridPopup; }
    QString statusText() const;

    const BitAssignment &BitAssign() const { return m_bitAssign; }
    void setBitAssign(const BitAssignment &assignment) { m_bitAssign = assignment; }
    int SelCol() const { return m_selection.SelCol(); }
    int SelRow() const { return m_selection.SelRow(); }
    QPoint LastMousePos() const { return m_lastMousePos; }
    QString CurrentFileName() const { return m_currentFileName; }

    // Copy or set the seven flags of a glyph, in the order a to g.
    static void AllShapePropCopy(TSEG7 *copyA, const TSEG7 *copyB);
    static void AllShapePropSet(TSEG7 *copyA, bool bit);

    static QColor ShapeBit2Color(bool bit);
    static bool Color2ShapeBit(const QColor &color);

    // Selection and the four cell commands.
    void SimpleSet(int col, int row) { m_selection.SimpleSet(col, row); }
    void AllShapeTurnOn();
    void AllShapeTurnOff();
    void AllShapeCopy();
    void AllShapePaset();
    void EditCopy() { AllShapeCopy(); }
    void EditPaste() { AllShapePaset(); }

    // Editing one cell in the segment picker.
    void Data_Change(int col, int row);
    void StringGrid1DblClick();
    void StringGridMoseDownleft(int x, int y);

    // The pattern file.
    void FileOpen();
    void FileSaveAs();
    bool openPatternFile(const QString &path);
    bool savePatternFile(const QString &path);

    // The source export to the file named in SaveDialog1.
    void outsrcClick();
    void ASM_SrcOut() { writeSource(SourceFormat::Assembler); }
    void C_SrcOut() { writeSource(SourceFormat::C); }
    void PAS_SrcOut() { writeSource(SourceFormat::Pascal); }

    // Printing, through the print module loaded on the first of these commands.
    void FilePrint();
    void FilePrintSetup();
    void Printer_Out();
    // The printer the print and setup dialogs share; made on first use. Null, after an error
    // box, when the print module cannot be loaded.
    QPrinter *printer();

    // The bit-position dialog, created once at start-up by its owner.
    void setBitForm(TBITFORM *bitForm) { m_bitForm = bitForm; }
    void BITc1Click();

    void FileExit() { close(); }
    void HelpAbout();

    FileDialogs *fileDialogs() const { return m_fileDialogs; }
    MainMenu *mainMenu() const { return m_mainMenu; }

private:
    static QString AppTitle() { return QStringLiteral("Tessaly "); }

    void buildClientArea();
    void PopUpMenuCreateset();
    bool StringGrid1SelectCell(int col, int row);
    void StringGrid1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ShapeMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void StringGrid1KeyDown(int key, Qt::KeyboardModifiers shift);
    void StringGrid1ContextPopup(const QPoint &mousePos);
    // Runs one of the four cell commands on the selected cell, if there is one.
    template <typename Action> void onSelectedCell(Action action);
    void setCurrentFile(const QString &path);
    bool writeSource(SourceFormat format);
    bool confirmReplace(const QString &path);
    // The print module, loaded on first use; null, after an error box, when it cannot be.
    PrintModule *printModule();

    GlyphGrid *m_grid = nullptr;
    QLabel *m_statusLine = nullptr;
    TSEG7 *m_copyshape = nullptr;
    QMenu *m_gridPopup = nullptr;
    BitAssignment m_bitAssign;
    Selection m_selection;
    QPoint m_lastMousePos;
    QString m_currentFileName;
    FileDialogs *m_fileDialogs = nullptr;
    MainMenu *m_mainMenu = nullptr;
    TBITFORM *m_bitForm = nullptr;
    std::unique_ptr<PrintModule> m_printModule;
};
