/*
 * Puts off loading the windows module until a menu window is asked for. MenuWindowsFromModule
 * hands out two forwarding functions; each gets the module's table from moduleWindows and calls
 * its counterpart there, or does nothing when the table is null.
 */
#include "windows_module_loader.h"

#include "notices.h"
#include "program_folder.h"
#include "texts.h"

#include <QFileInfo>
#include <QLibrary>

namespace {

// The program's module, loaded at the first request that finds it.
const MenuWindows *moduleWindows(QWidget *parent)
{
    // Shared by both forwarders. Only a success is stored, so a failed load leaves it null and the
    // next request goes through the whole load again.
    static const MenuWindows *loaded = nullptr;
    if (loaded)
        return loaded;
    const QString path = WindowsModulePath();
    const LoadedWindowsModule module = LoadWindowsModule(path);
    if (!module.windows) {
        ShowInformation(parent, Texts::NoticeTitle,
                        QStringLiteral("Окно не открыто: не загружается часть программы «%1».\nПричина: %2.\n"
                                       "Переустановите программу.")
                            .arg(path, module.failure));
        return nullptr;
    }
    loaded = module.windows;
    return loaded;
}

void showReference(QWidget *owner, QPointer<QWidget> &open)
{
    if (const MenuWindows *windows = moduleWindows(owner))
        windows->showReference(owner, open);
}

void runEstimateDocument(EstimateColumns &columns, QWidget *parent)
{
    if (const MenuWindows *windows = moduleWindows(parent))
        windows->runEstimateDocument(columns, parent);
}

} // namespace

QString WindowsModulePath()
{
    return AppFolder() + QStringLiteral(VELONARA_WINDOWS_MODULE);
}

LoadedWindowsModule LoadWindowsModule(const QString &modulePath)
{
    const QFileInfo file(modulePath);
    if (!file.exists())
        return {nullptr, QStringLiteral("файл не найден")};
    if (!file.isFile())
        return {nullptr, Texts::NotRegularFile}; // loading a pipe or device would wait
    // Destroying a QLibrary does not unload the library, so the returned table stays valid after
    // this local object is gone.
    QLibrary library(file.absoluteFilePath());
    if (!library.load())
        return {nullptr, library.errorString()};
    const auto entry = reinterpret_cast<WindowsModuleEntryFunction>(library.resolve(WindowsModuleEntry));
    if (!entry)
        return {nullptr, QStringLiteral("в файле нет окон программы")};
    // The entry compares this build string with the module's own and returns null if they differ,
    // so a table from another build is never called through.
    const MenuWindows *windows = entry(WindowsModuleBuild);
    if (!windows)
        return {nullptr, QStringLiteral("файл от другой версии программы")};
    return {windows, {}};
}

MenuWindows MenuWindowsFromModule()
{
    return {showReference, runEstimateDocument};
}
