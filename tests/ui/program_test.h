#pragma once

#include "running_program.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// The frame of a suite of window tests. Each test gets a new folder and the
// program started on it, and fails when the program leaves a stray box or
// an answer unused. The windows remember their values and places in the
// user's settings, which are in a folder of the suite's own, never the
// user's real one. A suite states in its constructor what it needs besides.
class ProgramTest : public QObject
{
    Q_OBJECT

protected:
    // Each test starts the program on a coefficient file holding line.
    void startWithCoefficient(const QByteArray &line) { m_coefficient = line; }
    // Each test has user settings of its own, not shared with the suite's other tests.
    void newSettingsEachTest() { m_settingsEachTest = true; }
    // Each test runs with its folder as the current one.
    void runInTheFolder() { m_inTheFolder = true; }

    // A fresh start of the program, once the one running (if any) is checked
    // for leftovers.
    void startOn(const CoefficientLocation &location);

    QString m_settings; // the folder of the user's settings
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RunningProgram> m_program;

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    std::optional<QByteArray> m_coefficient;
    bool m_settingsEachTest = false;
    bool m_inTheFolder = false;
    QString m_startFolder;
};
