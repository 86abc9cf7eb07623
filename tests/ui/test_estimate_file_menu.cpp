/*
 * Drives the main window's estimate file commands as a user would, then compares the job in the
 * window, the file on disk and the title or recent list. The answer to a dialog is queued in
 * boxes() before the click, key or menu action that raises it, since control may not return to the
 * test until the dialog closes. Several tests start from openCampus(), a saved two-object job
 * opened through the dialog. Files live in m_dir, and counts of answered boxes catch a dialog that
 * was not expected.
 */
#include "estimate_file.h"
#include "job_fixtures.h"
#include "program_test.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Answers the open or save dialog with a path, as a user types its name.
ModalBoxes::Answer chooseFile(const QString &path)
{
    // The path is captured by value: the answer runs after chooseFile() has returned, when a
    // reference would be dangling.
    return [path](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        // QVERIFY2 returns from this lambda alone, so a wrong box marks the test failed while the
        // test function itself goes on.
        QVERIFY2(chooser, "expected a file dialog");
        // Folder and name go in separately: of a path ending in «кампус.smeta» the name field gets
        // just that last part. The field has this object name in Qt's own dialog, not in a native
        // one.
        chooser->setDirectory(QFileInfo(path).absolutePath());
        chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(path).fileName());
        // done() is protected in QFileDialog and public in QDialog, hence the cast; being virtual,
        // it still runs the file dialog's own version.
        static_cast<QDialog *>(chooser)->done(QDialog::Accepted); // accept() would open a folder in the way
    };
}

// Clicks the button of that text in the unsaved-changes question, recording its text.
ModalBoxes::Answer clickButton(const QString &button, QString *text)
{
    return [button, text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY2(box, "expected a message box");
        *text = box->text();
        for (QAbstractButton *candidate : box->buttons()) {
            if (candidate->text() == button) {
                QTest::mouseClick(candidate, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no button «%1»").arg(button)));
    };
}

// Builds the same job afresh at each call, so a test can change one copy and compare with another.
// The second object's name has commas in it, which a round trip through a file has to keep.
EstimateJob campus()
{
    EstimateJob job;
    JobHeader header;
    header.number = QStringLiteral("17");
    header.customer = QStringLiteral("ООО «Кампус»");
    job.setHeader(header);
    job.add(ObjectPriced(QStringLiteral("Корпус 1"), TypedInput(QStringLiteral("1200"), 1)), Russian);
    job.add(ObjectPriced(QStringLiteral("Корпус 2, ул. Мира, 12"), TypedInput(QStringLiteral("450"), 1),
                         {EstimateKind::SO}),
            Russian);
    return job;
}

void writeJob(const QString &path, const EstimateJob &job)
{
    QString why;
    QVERIFY2(WriteEstimateFile(path, job, &why, Russian), qPrintable(why));
}

// Answers the object's name dialog with a name.
ModalBoxes::Answer nameObject(const QString &name)
{
    return [name](QWidget *modal) {
        auto *ask = qobject_cast<QInputDialog *>(modal);
        QVERIFY2(ask, "expected the object's name");
        ask->setTextValue(name);
        ask->accept();
    };
}

// The estimate window's header fields: the job's own, then the firm's.
const char *const JobFields[] = {"txtNumber", "txtObject", "txtCustomer"};
// Three job fields followed by four firm fields make the seven-entry order the header lists use:
// index 0 is txtNumber, 3 is txtDesigner, 6 is txtCompiler. A change in either array shifts those
// lists.
const char *const FirmFields[] = {"txtDesigner", "txtHead", "txtChiefEngineer", "txtCompiler"};

std::optional<EstimateJob> readJob(const QString &path)
{
    return ReadEstimateFile(path, Russian).job;
}

} // namespace

class TestEstimateFileMenu : public ProgramTest
{
    Q_OBJECT

public:
    TestEstimateFileMenu()
    {
        startWithCoefficient("1");
        // The recent list and the remembered firm lines are compared whole, so what one test
        // leaves in the settings must not reach the next.
        newSettingsEachTest();
    }

private:
    QString inDir(const QString &name) const { return m_dir->filePath(name); }
    MainWindow *window() const { return m_program->window(); }
    QAction *item(const char *name) const { return m_program->find<QAction>(QLatin1String(name)); }
    // The menu doubles an & so that it isn't taken for a shortcut mark; undoing that makes the
    // text a plain path again, «Иванов && сын» becoming «Иванов & сын».
    QStringList recentItems() const
    {
        QStringList texts;
        for (QAction *action : m_program->find<QMenu>(QStringLiteral("mnuRecentJobs"))->actions())
            texts << action->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        return texts;
    }
    // Ctrl+O and the file at path chosen.
    void openByKeys(const QString &path)
    {
        m_program->boxes().expect(chooseFile(path));
        QTest::keyClick(window(), Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(m_program->boxes().pending(), 0);
        takeKeysAgain();
    }
    // The window active again once a modal box has gone, for the next shortcut.
    void takeKeysAgain()
    {
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }
    // Leaves the window with a job equal to the file on disk and one box answered, which later
    // counts include.
    void openCampus()
    {
        writeJob(inDir(QStringLiteral("кампус.smeta")), campus());
        openByKeys(inDir(QStringLiteral("кампус.smeta")));
        QCOMPARE(window()->job(), campus());
    }

    // Opens the estimate window, types each field's text where one is given,
    // and returns what the fields held before.
    QStringList headerShown(const QStringList &typed = {})
    {
        QStringList shown;
        // The lambda refers to locals of this method, so the window has to be answered and closed
        // before trigger() below returns.
        m_program->boxes().expect([&](QWidget *dialog) {
            int index = 0;
            for (const char *const *names : {std::begin(JobFields), std::begin(FirmFields)}) {
                // A pointer has lost its array's length, so the length is found by asking which
                // array it starts.
                const std::size_t count = names == std::begin(JobFields) ? std::size(JobFields) : std::size(FirmFields);
                for (std::size_t i = 0; i < count; ++i, ++index) {
                    auto *field = dialog->findChild<QLineEdit *>(QLatin1String(names[i]));
                    shown << field->text();
                    // A short list leaves the later fields alone: with four entries, fields 0 to 3
                    // are typed into and 4 to 6 only read.
                    if (index < typed.size())
                        TypeInto(field, typed[index]);
                }
            }
            QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
        item("mnuSmeta")->trigger();
        return shown;
    }

private slots:
    void roundTripThroughTheMenu()
    {
        QCOMPARE(window()->windowTitle(), QStringLiteral("Велонара"));
        openCampus();
        QCOMPARE(window()->windowTitle(), QStringLiteral("кампус.smeta — Велонара"));
        QCOMPARE(window()->jobPath(), inDir(QStringLiteral("кампус.smeta")));

        // The name is given without a suffix; the file is then looked for as «копия.smeta», so the
        // program has to add it.
        m_program->boxes().expect(chooseFile(inDir(QStringLiteral("копия"))));
        item("mnuSaveJobAs")->trigger();
        QCOMPARE(m_program->boxes().answered(), 2);
        QCOMPARE(readJob(inDir(QStringLiteral("копия.smeta"))), std::optional<EstimateJob>(campus()));
        QCOMPARE(window()->windowTitle(), QStringLiteral("копия.smeta — Велонара"));
        QCOMPARE(recentItems(),
                 QStringList({inDir(QStringLiteral("копия.smeta")), inDir(QStringLiteral("кампус.smeta"))}));
    }

    // The firm's lines are remembered for the next estimate; the job's own
    // number, object and customer live in its file alone: a new estimate
    // starts without them, and opening the file shows the file's lines.
    void headerLinesBelongWhereSaid()
    {
        const QStringList firstJob{QStringLiteral("17/2"),         QStringLiteral("Корпус 1"),
                                   QStringLiteral("ООО «Кампус»"), QStringLiteral("ООО «Проект»"),
                                   QStringLiteral("Орлов О. О."),  QStringLiteral("Белов Б. Б."),
                                   QStringLiteral("Зайцева З. З.")};
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("100"));
        QTest::mouseClick(m_program->find<QPushButton>(QStringLiteral("cmdAccount_OS")), Qt::LeftButton);
        // This answer is itself a small script: while the estimate window is up, it queues the
        // name for the next box and then raises that box.
        m_program->boxes().expect([&](QWidget *dialog) {
            for (std::size_t i = 0; i < std::size(JobFields); ++i)
                TypeInto(dialog->findChild<QLineEdit *>(QLatin1String(JobFields[i])), firstJob[int(i)]);
            for (std::size_t i = 0; i < std::size(FirmFields); ++i)
                TypeInto(dialog->findChild<QLineEdit *>(QLatin1String(FirmFields[i])),
                         firstJob[int(std::size(JobFields) + i)]);
            QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("cmdShowObjects")), Qt::LeftButton);
            m_program->boxes().expect(nameObject(QStringLiteral("Корпус 1")));
            QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("cmdAddObject")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
        item("mnuSmeta")->trigger();
        const QString path = inDir(QStringLiteral("кампус.smeta"));
        m_program->boxes().expect(chooseFile(path));
        item("mnuSaveJobAs")->trigger();
        QCOMPARE(m_program->boxes().answered(), 3);

        // Starts the program again on the same folder; the count of answered boxes begins anew,
        // which is why 2 is expected at the end.
        startOn(CoefficientLocation{m_dir->path(), {}, false});
        const QString otherFirm = QStringLiteral("ООО «Другой проект»");
        // Entry 3 is the designer, so this types another firm over the remembered one. The list
        // that comes back is from before the typing: three empty job lines and the first job's
        // four firm lines.
        const QStringList fresh = headerShown({QString(), QString(), QString(), otherFirm});
        QCOMPARE(fresh, QStringList({QString(), QString(), QString()}) + firstJob.mid(3));
        QCOMPARE(window()->job(), EstimateJob()); // a firm's name typed alone is remembered, not the job's

        QVERIFY(window()->openJob(path));
        // The remembered designer is now the other firm, yet the file's own firm has to show, so a
        // file's lines win over the remembered ones.
        QCOMPARE(headerShown(), firstJob);
        QCOMPARE(m_program->boxes().answered(), 2);
        QVERIFY(!window()->jobChanged());
    }

    // Ctrl+S writes the file it came from, with no dialog, and clears the mark.
    void unsavedMarkedInTitle()
    {
        openCampus();
        EstimateJob changed = campus();
        QCOMPARE(changed.rename(0, QStringLiteral("Корпус 1А")), QString());
        window()->setJob(changed);
        QCOMPARE(window()->windowTitle(), QStringLiteral("кампус.smeta* — Велонара"));
        QTest::keyClick(window(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readJob(inDir(QStringLiteral("кампус.smeta"))), std::optional<EstimateJob>(changed));
        QCOMPARE(window()->windowTitle(), QStringLiteral("кампус.smeta — Велонара"));
        // The file now holds «Корпус 1А», so going back to the first job is a new unsaved change.
        window()->setJob(campus());
        QCOMPARE(window()->windowTitle(), QStringLiteral("кампус.smeta* — Велонара"));
    }

    void unsavedChangesAsked_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("fileHolds");
        QTest::newRow("save") << "Сохранить" << true << "Корпус 1А";
        QTest::newRow("don't save") << "Не сохранять" << true << "Корпус 1";
        QTest::newRow("cancel") << "Отмена" << false << "Корпус 1";
    }

    void unsavedChangesAsked()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(QString, fileHolds);
        openCampus();
        EstimateJob changed = campus();
        changed.rename(0, QStringLiteral("Корпус 1А"));
        window()->setJob(changed);
        QString question;
        m_program->boxes().expect(clickButton(answer, &question));
        QTest::mouseClick(m_program->find<QPushButton>(QStringLiteral("cmdExit")), Qt::LeftButton);
        QTRY_COMPARE(m_program->boxes().pending(), 0);
        QCOMPARE(question, QStringLiteral("Сохранить изменения в смете «кампус.smeta»?"));
        QCOMPARE(window()->isVisible(), !closed);
        QCOMPARE(readJob(inDir(QStringLiteral("кампус.smeta")))->objects().constFirst().name, fileHolds);
        // Only saving clears the mark. Refusing to save closes the window with the job still
        // marked as changed.
        QCOMPARE(window()->jobChanged(), answer != QStringLiteral("Сохранить"));
    }

    // Five kept, newest first; one gone is dropped with a notice.
    void recentFiles()
    {
        // Kept newest first, as the menu is: after six files opened[0] is file 6 and opened[5] is
        // file 1, the one that falls off the list of five.
        QStringList opened;
        for (int i = 1; i <= 6; ++i) {
            const QString path = inDir(QStringLiteral("смета %1 Иванов & сын.smeta").arg(i));
            writeJob(path, campus());
            openByKeys(path);
            opened.prepend(path);
        }
        QCOMPARE(recentItems(), opened.first(5));

        QVERIFY(QFile::remove(opened[2]));
        QString text;
        m_program->boxes().expect(ModalBoxes::clickOk(nullptr, &text));
        m_program->find<QMenu>(QStringLiteral("mnuRecentJobs"))->actions()[2]->trigger();
        QVERIFY2(text.contains(opened[2]), qPrintable(text));
        // File 6 stays open. The list closes up to 6, 5, 3, 2, and file 1 does not come back to
        // fill the gap.
        QCOMPARE(window()->jobPath(), opened[0]);
        QCOMPARE(recentItems(), QStringList({opened[0], opened[1], opened[3], opened[4]}));

        // With file 4 gone, action 3 is opened[4], file 2; opening it moves it to the front and
        // leaves no second entry, giving 2, 6, 5, 3.
        m_program->find<QMenu>(QStringLiteral("mnuRecentJobs"))->actions()[3]->trigger();
        QCOMPARE(window()->jobPath(), opened[4]);
        QCOMPARE(recentItems(), QStringList({opened[4], opened[0], opened[1], opened[3]}));
    }

    // The reader's notice, and the job open before stays as it was.
    void hostileFileRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        QTest::newRow("not JSON") << QByteArray("{\"format\": \"velonara-estimate\", ") << "";
        QTest::newRow("a later version") << QByteArray(
            "{\"format\": \"velonara-estimate\", \"version\": 99, \"objects\": []}")
                                         << "99";
        // No bytes stands for a folder under the file's name; the test branches on that.
        QTest::newRow("a folder") << QByteArray() << "";
    }

    void hostileFileRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        openCampus();
        const QString path = inDir(QStringLiteral("чужая.smeta"));
        if (bytes.isEmpty()) {
            QVERIFY(QDir().mkpath(path));
        } else {
            // The file object's scope ends with this branch, which closes the file and so writes
            // the bytes out before the program reads them.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QString text;
        if (bytes.isEmpty()) {
            // a file dialog would go into the folder: it is opened by name, as from the command line
            m_program->boxes().expect(ModalBoxes::clickOk(nullptr, &text));
            QVERIFY(!window()->openJob(path));
        } else {
            m_program->boxes().expect(chooseFile(path));
            m_program->boxes().expect(ModalBoxes::clickOk(nullptr, &text));
            QTest::keyClick(window(), Qt::Key_O, Qt::ControlModifier);
            QTRY_COMPARE(m_program->boxes().pending(), 0);
        }
        QVERIFY2(text.contains(QStringLiteral("чужая.smeta")), qPrintable(text));
        QVERIFY2(text.contains(said), qPrintable(text));
        QCOMPARE(window()->job(), campus());
        QCOMPARE(window()->jobPath(), inDir(QStringLiteral("кампус.smeta")));
        QCOMPARE(window()->windowTitle(), QStringLiteral("кампус.smeta — Велонара"));
    }
};

QTEST_MAIN(TestEstimateFileMenu)
#include "test_estimate_file_menu.moc"
