#include "coefficient_location.h"

#include "coefficient_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

CoefficientLocation ChooseCoefficientLocation(const QString &programFolder, bool programFolderWritable,
                                              const QString &userConfigFolder)
{
    if (programFolderWritable)
        return {programFolder, {}, false};
    return {userConfigFolder, programFolder, true};
}

CoefficientLocation CoefficientLocationFor(const QString &programFolder, const QString &userConfigFolder)
{
    return ChooseCoefficientLocation(programFolder, QFileInfo(programFolder).isWritable(), userConfigFolder);
}

QString UserConfigFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // A relative XDG_CONFIG_HOME counts as unset, as the desktops treat it:
    // it would put the file wherever the program was started from.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/velonara/");
}

CoefficientLocation RunningProgramCoefficientLocation()
{
    return CoefficientLocationFor(AppFolder(), UserConfigFolder());
}
