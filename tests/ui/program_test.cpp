/*
 * Gives the tests a program started in a temporary folder and fails a test on what that program
 * leaves behind.
 */
#include "program_test.h"

#include <QDir>
#include <QTest>

void ProgramTest::startOn(const CoefficientLocation &location)
{
    if (m_program) {
        // The leftovers live in the program's ModalBoxes, so they are read before the reset
        // destroys it.
        const QString leftovers = m_program->leftovers();
        m_program.reset();
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers));
    }
    m_program = std::make_unique<RunningProgram>(location);
    QVERIFY(m_program->started());
}

void ProgramTest::initTestCase()
{
    UseProgramSettings();
    if (!m_settingsEachTest)
        m_settings = UseFreshUserSettings();
    m_startFolder = QDir::currentPath();
}

void ProgramTest::init()
{
    if (m_settingsEachTest)
        m_settings = UseFreshUserSettings();
    m_dir = std::make_unique<QTemporaryDir>();
    if (m_inTheFolder)
        QVERIFY(QDir::setCurrent(m_dir->path()));
    if (m_coefficient)
        WriteCoefficient(m_dir->path(), *m_coefficient);
    startOn(CoefficientLocation{m_dir->path(), {}, false});
}

void ProgramTest::cleanup()
{
    // A test that failed while starting the program again may have none.
    const QString leftovers = m_program ? m_program->leftovers() : QString();
    m_program.reset();
    // The current folder moves away before the temporary one is deleted.
    QVERIFY(QDir::setCurrent(m_startFolder));
    m_dir.reset();
    // Checked last, as a failed QVERIFY2 returns at once and would skip the clean-up.
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers));
}
