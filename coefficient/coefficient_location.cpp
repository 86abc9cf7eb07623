#include "coefficient_location.h"

#include "coefficient_store.h"
#include "user_settings.h"

#include <QFileInfo>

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
    return UserConfigHome() + QStringLiteral("/velonara/");
}

CoefficientLocation RunningProgramCoefficientLocation()
{
    return CoefficientLocationFor(AppFolder(), UserConfigFolder());
}
