#include "coefficient_location.h"

#include "program_folder.h"
#include "user_settings.h"

CoefficientLocation ChooseCoefficientLocation(const QString &programFolder, bool programFolderWritable,
                                              const QString &userConfigFolder)
{
    // Without a home folder the user has no file of their own: the
    // administrator's is read, and saving it fails, naming it.
    if (programFolderWritable || userConfigFolder.isEmpty())
        return {programFolder, {}, false};
    return {userConfigFolder, programFolder, true};
}

CoefficientLocation CoefficientLocationFor(const QString &programFolder, const QString &userConfigFolder)
{
    return ChooseCoefficientLocation(programFolder, FolderTakesNewFiles(programFolder), userConfigFolder);
}

CoefficientLocation RunningProgramCoefficientLocation()
{
    return CoefficientLocationFor(AppFolder(), UserConfigFolder());
}
