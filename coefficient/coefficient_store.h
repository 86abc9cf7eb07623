#pragma once

#include "coefficient_location.h"
#include "program_folder.h" // AppFolder, where a program that may write its folder keeps K_inf.txt

#include <QLocale>
#include <QString>

inline constexpr char CoefficientFileName[] = "K_inf.txt";

// The inflation coefficient K_inf and its one-line file. The program keeps one
// store, where the location rule puts it, for the whole process; tests give
// it a folder or a location.
class CoefficientStore
{
public:
    enum class LoadStatus { Loaded, Missing, Unreadable, NotNumeric };

    // The running program's store.
    CoefficientStore();
    // K_inf.txt in folder, read and written.
    explicit CoefficientStore(const QString &folder);
    explicit CoefficientStore(const CoefficientLocation &location);

    // The file K_inf was last read from or written to; before either, the
    // file saves write.
    QString filePath() const { return m_filePath; }
    // The file saves write.
    QString savePath() const { return m_savePath; }
    double K_inf() const { return m_kInf; }

    // Reads line 1 of the file into K_inf, with ',' and '.' both decimal;
    // the fallback file instead while the own one does not exist. Anything
    // but a regular file is Unreadable, and opening it never waits (a FIFO
    // would). On any failure K_inf keeps its value (0 at start) and the file
    // is left as it is: loading never writes. Any number loads; whether it
    // gives a price is the estimate's rule, IsUsableCoefficient.
    LoadStatus Load_K_inf(const QLocale &locale = QLocale());

    // Replaces the own file with TrimSpaces(text) and CR LF, then sets K_inf
    // to the value typed under the locale. Refuses a text whose line would
    // not load back as exactly that value. Writes as WriteWholeFile does, so
    // what earlier saves killed midway left is cleared first. On failure the
    // old file stays byte for byte, K_inf keeps its value, and whyNot (if
    // given) says what failed.
    bool Save_K_inf(const QString &text, QString *whyNot = nullptr, const QLocale &locale = QLocale());

    // «Коэф.инфляции: » and K_inf in display form.
    QString K_inf_LabelText(const QLocale &locale = QLocale()) const;

private:
    QString m_savePath;
    QString m_fallbackPath; // empty: none
    bool m_makeSaveFolder = false;
    QString m_filePath;
    double m_kInf = 0.0;
};
