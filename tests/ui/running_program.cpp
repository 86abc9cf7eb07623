/*
 * Runs the program's main window inside the test process and prepares the locale, look, folders
 * and files around it. ProgramTest applies the settings first, then writes the coefficient file,
 * and only then builds a RunningProgram, whose ModalBoxes watches for modal windows until the test
 * reads leftovers().
 */
#include "running_program.h"

#include "file_bytes.h"
#include "help_window.h"
#include "menu_windows_linked_in.h"
#include "program_style.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

void UseProgramSettings()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ApplyLook(*qApp);
}

QString UseFreshUserSettings()
{
    static std::unique_ptr<QTemporaryDir> folder;
    // The new folder is made before the assignment deletes the old one, so both variables below
    // must be set again on each call.
    folder = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->path()));
    // The books' search indexes too, each test's its own and none in the user's real cache.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folder->path() + QStringLiteral("/cache")));
    return folder->path();
}

void WriteCoefficient(const QString &folder, const QByteArray &line)
{
    writeBytes(folder + QStringLiteral("/") + QLatin1String(CoefficientFileName), line + "\r\n");
}

void UseBook(const QString &folder, const QString &book)
{
    // QFile::copy does not overwrite, so a second book in the same folder fails the test.
    QVERIFY(QFile::copy(book, folder + QStringLiteral("/") + HelpFileName));
}

void TypeInto(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // QTest::keyClicks knows ASCII only: any other letter is a key press carrying it.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

RunningProgram::RunningProgram(const QString &folder) : RunningProgram(CoefficientLocation{folder, {}, false})
{
}

RunningProgram::RunningProgram(const CoefficientLocation &location)
    : m_store(location), m_window(std::make_unique<MainWindow>(m_store, LinkedInMenuWindows()))
{
    // The store is declared ahead of the window, so it is built first and destroyed last.
    m_window->show();
    // The result is kept for the caller to check, as startOn does with QVERIFY.
    m_started = QTest::qWaitForWindowActive(m_window.get());
}

QString RunningProgram::leftovers() const
{
    QStringList problems;
    if (!m_boxes.unexpected().isEmpty())
        problems << QStringLiteral("unexpected modal boxes: ") + m_boxes.unexpected().join(QStringLiteral(" | "));
    if (m_boxes.pending() > 0)
        problems << QStringLiteral("%1 expected box(es) never appeared").arg(m_boxes.pending());
    return problems.join(QStringLiteral("; "));
}

HelpWindow *RunningProgram::openHelp() const
{
    m_window->findChild<QAction *>(QStringLiteral("mnuHelp"))->trigger();
    return m_window->findChild<HelpWindow *>();
}
