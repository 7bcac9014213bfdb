/*
 * Finds the print module file in each search folder in turn, refuses any file or folder that other
 * users could replace, opens the rest with dlopen and asks their factory for a module object. load
 * walks searchFolders and calls loadFrom for each path; loadFrom runs unsafeReason before dlopen
 * and dlsym. The first module made is returned; otherwise every path's reason is gathered under a
 * headline. The folder list is process-wide static state that setSearchFolders replaces.
 */
#include "PrintModuleLoader.h"

#include "print/PrintModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <unistd.h>

namespace
{

QStringList &folderOverride()
{
    static QStringList folders;
    return folders;
}

// The first line of load's error text; the per-path failures follow it.
QString headline()
{
    return QStringLiteral("印刷モジュール %1 を読み込めないため、印刷できません。")
        .arg(QString::fromLatin1(PrintModule::FileName));
}

// The loader's message without the file name it starts with, which the box names already.
QString loaderReason(const QString &path)
{
    // dlerror reports and clears the latest loader error, so this must run straight after the
    // failing dlopen or dlsym.
    const QString message = QString::fromLocal8Bit(dlerror());
    const QString prefix = path + QStringLiteral(": ");
    return message.startsWith(prefix) ? message.mid(prefix.size()) : message;
}

bool othersCouldReplace(const QFileInfo &info)
{
    // Replaceable if world-writable, or owned by a user other than root (uid 0) or the effective
    // user.
    const uint owner = info.ownerId();
    return info.permission(QFileDevice::WriteOther) || (owner != 0 && owner != ::geteuid());
}

} // namespace

QStringList PrintModuleLoader::searchFolders()
{
    // A non-empty override replaces both default folders entirely.
    if (!folderOverride().isEmpty())
        return folderOverride();
    // cleanPath folds a relative install folder, e.g. "/usr/bin" plus "../lib/m" gives
    // "/usr/lib/m".
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir, QDir::cleanPath(programDir + QStringLiteral("/") +
                                        QStringLiteral(QUILLET_PRINT_MODULE_DIR))};
}

void PrintModuleLoader::setSearchFolders(const QStringList &folders)
{
    folderOverride() = folders;
}

PrintModuleLoader::Result PrintModuleLoader::load()
{
    QStringList failures;
    // The first folder that yields a module wins, and later folders are not tried.
    for (const QString &folder : searchFolders()) {
        const QString path =
            QDir(folder).absoluteFilePath(QString::fromLatin1(PrintModule::FileName));
        QString reason;
        if (std::unique_ptr<PrintModule> module = loadFrom(path, reason))
            return {std::move(module), {}};
        failures << QStringLiteral("%1: %2").arg(path, reason);
    }
    // With an empty folder list this is the headline followed by a bare newline.
    return {nullptr, headline() + QStringLiteral("\n") + failures.join(QStringLiteral("\n"))};
}

// The module stays loaded once it has made a module object: Qt's print library, which comes
// with it, is not made to be unloaded.
std::unique_ptr<PrintModule> PrintModuleLoader::loadFrom(const QString &path, QString &reason)
{
    // The check comes before dlopen, because opening a library already runs its initialisers.
    reason = unsafeReason(path);
    if (!reason.isEmpty())
        return nullptr;
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps
    // the module's symbols out of the global namespace.
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        reason = loaderReason(path);
        return nullptr;
    }
    auto *factory =
        reinterpret_cast<PrintModule::Factory *>(::dlsym(handle, PrintModule::FactoryName));
    PrintModule *module = nullptr;
    if (!factory)
        reason = loaderReason(path);
    else if (!(module = factory(PrintModule::InterfaceVersion)))
        reason = QStringLiteral("このプログラムとは別の版のモジュールです。");
    // The handle is closed only when no module object came out; on success it is never stored or
    // closed, as the rule above requires.
    if (!module)
        ::dlclose(handle);
    return std::unique_ptr<PrintModule>(module);
}

// A module that someone else could have replaced is not loaded.
QString PrintModuleLoader::unsafeReason(const QString &path)
{
    const QFileInfo file(path);
    // The folder is checked too, since others who can write to it could swap the file even when
    // the file itself is protected.
    const QFileInfo folder(file.absolutePath());
    if (folder.exists() && othersCouldReplace(folder))
        return QStringLiteral("フォルダーが他のユーザーから書き換えられるため、読み込みません。");
    // A missing file passes this check, and dlopen then reports it.
    if (file.exists() && othersCouldReplace(file))
        return QStringLiteral("ファイルが他のユーザーから書き換えられるため、読み込みません。");
    return {};
}
