#include "app/Main.h"
#include "app/PrintModuleLoader.h"
#include "support/ModalDriver.h"
#include "toolkit/ErrorBox.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <link.h>
#include <unistd.h>
#include <vector>

namespace
{

const QString BinaryDir = QStringLiteral(QUILLET_BINARY_DIR);
const QString ModuleName = QStringLiteral("quillet-print.so");
const QString PrintLibrary = QStringLiteral("libQt6PrintSupport.so.6");

// The path of the loaded shared object whose name is name, or an empty string.
QString loadedPath(const QString &name)
{
    struct Search {
        QByteArray suffix;
        QString path;
    } search{'/' + QFile::encodeName(name), {}};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *s = static_cast<Search *>(data);
            if (QByteArray(info->dlpi_name).endsWith(s->suffix))
                s->path = QFile::decodeName(info->dlpi_name);
            return 0;
        },
        &search);
    return search.path;
}

bool isLoaded(const QString &name)
{
    return !loadedPath(name).isEmpty();
}

class PrintModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ErrorBox::setInterceptor(
            [this](const QString &text, QMessageBox::StandardButton) { errors << text; });
        form.show();
    }
    void TearDown() override
    {
        ErrorBox::setInterceptor({});
        PrintModuleLoader::setSearchFolders({});
    }

    // Runs the printer-setup command, closing its dialog; the class of the dialog shown.
    QString runPrintSetup()
    {
        QString shown;
        whenModal([&shown](QWidget *modal) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            qobject_cast<QDialog *>(modal)->reject();
        });
        form.FilePrintSetup();
        return shown;
    }

    TMainForm form;
    QStringList errors;
};

// This test comes first in its program: nothing before it may have loaded the module. The
// program lies beside the editor, so the module is found where the editor finds it; the
// install tests run it from an installed program's folder.
TEST_F(PrintModuleTest, ThePrintLibraryIsLoadedOnlyByTheFirstPrintCommand)
{
    EXPECT_FALSE(isLoaded(PrintLibrary));
    EXPECT_FALSE(isLoaded(ModuleName));
    EXPECT_EQ(runPrintSetup().toStdString(), "QPageSetupDialog");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    EXPECT_TRUE(isLoaded(PrintLibrary));
    const QString module = loadedPath(ModuleName);
    EXPECT_TRUE(PrintModuleLoader::searchFolders().contains(QFileInfo(module).path()))
        << module.toStdString();
    std::printf("print module loaded from %s\n", qPrintable(module));
}

TEST_F(PrintModuleTest, AModuleThatCannotBeUsedIsReportedAndALaterPrintStillWorks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString standIns = QStringLiteral(QUILLET_STAND_IN_DIR);
    const QString garbage = dir.filePath("garbage");
    const QString open = dir.filePath("open");
    ASSERT_TRUE(QDir().mkpath(garbage));
    {
        QFile file(garbage + '/' + ModuleName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("not a shared object\n").repeated(100));
    }
    // A folder anyone may write to, holding a good module.
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_TRUE(QFile::copy(BinaryDir + '/' + ModuleName, open + '/' + ModuleName));
    ASSERT_TRUE(QFile::setPermissions(open, QFile::permissions(open) | QFileDevice::WriteOther));

    struct Case {
        const char *name;
        QString folder;
        QString reason;
    };
    std::vector<Case> cases = {
        {"a missing folder", dir.filePath("missing"), "No such file or directory"},
        {"not a shared object", garbage, "invalid ELF header"},
        {"no entry point", standIns + "/no-entry", "undefined symbol: quillet_create_print_module"},
        {"another version", standIns + "/other-version",
         QStringLiteral("このプログラムとは別の版のモジュールです。")},
        {"a folder others can write to", open,
         QStringLiteral("フォルダーが他のユーザーから書き換えられるため、読み込みません。")},
    };
    // As root, a good module that belongs to another user.
    if (::geteuid() == 0) {
        const QString foreign = dir.filePath("foreign");
        ASSERT_TRUE(QDir().mkpath(foreign));
        const QString module = foreign + '/' + ModuleName;
        ASSERT_TRUE(QFile::copy(BinaryDir + '/' + ModuleName, module));
        ASSERT_EQ(::chown(QFile::encodeName(module).constData(), 65534, 65534), 0);
        cases.push_back(
            {"a file of another user", foreign,
             QStringLiteral("ファイルが他のユーザーから書き換えられるため、読み込みません。")});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        PrintModuleLoader::setSearchFolders({c.folder});
        // Asked first, so that a module loaded against expectation ends the test here rather
        // than in a dialog that nobody closes.
        ASSERT_EQ(form.printer(), nullptr);
        form.FilePrintSetup();
        form.Printer_Out();
        // One box per command, naming the file and why it could not be loaded.
        ASSERT_EQ(errors.size(), 3);
        const QString text = errors.front();
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("印刷モジュール quillet-print.so を読み込めないため、印刷できません。")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(c.folder + '/' + ModuleName + ": ")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
    }

    // The module found again, the next command works.
    errors.clear();
    PrintModuleLoader::setSearchFolders({dir.filePath("missing"), BinaryDir});
    EXPECT_EQ(runPrintSetup().toStdString(), "QPageSetupDialog");
    EXPECT_NE(form.printer(), nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
}

// The editor starts without Qt's print library; the module brings it.
TEST(PrintModuleLinking, OnlyTheModuleNeedsThePrintLibrary)
{
    struct Case {
        QString file;
        bool needsPrintLibrary;
    };
    const Case cases[] = {
        {BinaryDir + "/quillet", false},
        {BinaryDir + '/' + ModuleName, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {c.file});
        ASSERT_TRUE(ldd.waitForFinished());
        ASSERT_EQ(ldd.exitCode(), 0);
        const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        EXPECT_TRUE(libraries.contains(QStringLiteral("libQt6Widgets.so.6")));
        EXPECT_EQ(libraries.contains(PrintLibrary), c.needsPrintLibrary) << libraries.toStdString();
    }
}

} // namespace
