#pragma once

#include <QLocale>
#include <QString>

// The directory of the running program, ending with exactly one separator.
QString AppFolder();

// dir with one '/' appended, unless it already ends with a separator ("/", "C:/").
QString WithTrailingSeparator(const QString &dir);

inline constexpr char CoefficientFileName[] = "K_inf.txt";

// The inflation coefficient K_inf and its one-line file. The program keeps one
// store, on its own folder, for the whole process; tests give it a folder.
class CoefficientStore
{
public:
    enum class LoadStatus { Loaded, Missing, Unreadable, NotNumeric };

    explicit CoefficientStore(const QString &folder = AppFolder());

    QString filePath() const { return m_filePath; }
    double K_inf() const { return m_kInf; }

    // Reads line 1 of the file into K_inf, with ',' and '.' both decimal.
    // Anything but a regular file is Unreadable, and opening it never waits
    // (a FIFO would). On any failure K_inf keeps its value (0 at start) and
    // the file is left as it is: loading never writes.
    LoadStatus Load_K_inf(const QLocale &locale = QLocale());

    // Replaces the file with TrimSpaces(text) and CR LF, then sets K_inf to
    // the value typed under the locale. Refuses a text whose line would not
    // load back as exactly that value. Removes what earlier saves killed
    // midway left in the folder. On failure the old file stays byte for
    // byte, K_inf keeps its value, and whyNot (if given) says what failed.
    bool Save_K_inf(const QString &text, QString *whyNot = nullptr, const QLocale &locale = QLocale());

    // «Коэф.инфляции: » and K_inf in display form.
    QString K_inf_LabelText(const QLocale &locale = QLocale()) const;

private:
    QString m_filePath;
    double m_kInf = 0.0;
};
