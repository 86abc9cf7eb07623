#pragma once

#include <QString>

// Where the coefficient file is kept: the folder whose K_inf.txt is read
// first and is the only one written, and the folder read in its stead while
// that one holds no file.
struct CoefficientLocation {
    QString ownFolder;
    QString fallbackFolder;     // empty: none
    bool makeOwnFolder = false; // on the first save, for a folder a new account lacks
};

// A program that may write its own folder keeps K_inf.txt there, as a
// portable folder or a per-user install does. Where it may not (a system
// install), each user has a file of their own in userConfigFolder, and until
// the first save the file beside the program, the administrator's value,
// stands in for it. An empty userConfigFolder (the user has no home folder)
// leaves the program's own file the only one.
CoefficientLocation ChooseCoefficientLocation(const QString &programFolder, bool programFolderWritable,
                                              const QString &userConfigFolder);

// The rule for a program in programFolder, by whether the user may make files in it.
CoefficientLocation CoefficientLocationFor(const QString &programFolder, const QString &userConfigFolder);

// The rule applied to the running program, with the user's own file in the
// user's folder of the program, UserConfigFolder, beside their settings.
CoefficientLocation RunningProgramCoefficientLocation();
