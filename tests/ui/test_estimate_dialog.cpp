#include "amount_in_words.h"
#include "document_text.h"
#include "file_bytes.h"
#include "program_test.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const char *const Fields[] = {"txtNumber", "txtObject",        "txtDesigner", "txtCustomer",
                              "txtHead",   "txtChiefEngineer", "txtCompiler"};
const char *const CalculateButtons[] = {"cmdAccount_AUPS", "cmdAccount_SO", "cmdAccount_OS"};
const char *const KindBoxes[] = {"chkAUPS", "chkSO", "chkOS"};
const char *const Outputs[] = {"cmdPrint", "cmdSavePdf", "cmdSaveOdt"};

template <class Control = QWidget> Control *in(QWidget *window, const char *name)
{
    return window->findChild<Control *>(QLatin1String(name));
}

// Answers the save dialog with a path, recording the file name it proposed.
ModalBoxes::Answer chooseFile(const QString &path, QString *proposed)
{
    return [path, proposed](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        QVERIFY2(chooser, "expected a file dialog");
        auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        *proposed = name->text();
        chooser->setDirectory(QFileInfo(path).absolutePath());
        name->setText(QFileInfo(path).fileName());
        static_cast<QDialog *>(chooser)->done(QDialog::Accepted); // accept() would open a folder in the way
    };
}

} // namespace

class TestEstimateDialog : public ProgramTest
{
    Q_OBJECT

public:
    TestEstimateDialog() { startWithCoefficient("1"); }

private slots:
    // A kind's box is there to tick only once its price has been calculated.
    void kindsFollowCalculations_data()
    {
        QTest::addColumn<QList<int>>("calculated");
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("АУПС and ОС") << QList<int>{0, 2};
        QTest::newRow("all") << QList<int>{0, 1, 2};
    }
    void kindsFollowCalculations()
    {
        QFETCH(QList<int>, calculated);
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("100"));
        for (int kind : calculated)
            QTest::mouseClick(m_program->find<QPushButton>(CalculateButtons[kind]), Qt::LeftButton);
        QList<bool> enabled, checked, outputsBefore, outputsAfter;
        QStringList names;
        m_program->boxes().expect([&](QWidget *dialog) {
            for (const char *name : KindBoxes) {
                enabled << in<QCheckBox>(dialog, name)->isEnabled();
                checked << in<QCheckBox>(dialog, name)->isChecked();
            }
            for (const char *name : Outputs)
                outputsBefore << in(dialog, name)->isEnabled();
            for (const char *name : KindBoxes)
                in<QCheckBox>(dialog, name)->setChecked(false);
            for (const char *name : Outputs)
                outputsAfter << in(dialog, name)->isEnabled();
            for (const char *name : Fields) {
                for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                    if (label->buddy() == in(dialog, name) && label->text() == in(dialog, name)->accessibleName())
                        names << label->text();
                }
            }
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 1);
        for (int kind = 0; kind < 3; ++kind) {
            QCOMPARE(enabled[kind], calculated.contains(kind));
            QCOMPARE(checked[kind], calculated.contains(kind));
        }
        QCOMPARE(outputsBefore, QList<bool>(3, !calculated.isEmpty()));
        QCOMPARE(outputsAfter, QList<bool>(3, false));
        QCOMPARE(names.size(), int(std::size(Fields)));
    }

    // A price of zero cannot be billed: its box stays off and says why.
    void zeroPriceCannotBeIncluded()
    {
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("0,5")); // below the table
        QTest::mouseClick(m_program->find<QPushButton>(CalculateButtons[0]), Qt::LeftButton);
        QTest::mouseClick(m_program->find<QPushButton>(CalculateButtons[1]), Qt::LeftButton);
        bool enabled = true, checked = true, otherEnabled = true;
        QString why;
        m_program->boxes().expect([&](QWidget *dialog) {
            enabled = in<QCheckBox>(dialog, "chkAUPS")->isEnabled();
            checked = in<QCheckBox>(dialog, "chkAUPS")->isChecked();
            why = in<QCheckBox>(dialog, "chkAUPS")->toolTip();
            otherEnabled = in(dialog, "cmdSavePdf")->isEnabled();
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 1);
        QVERIFY(!enabled);
        QVERIFY(!checked);
        QCOMPARE(why, QStringLiteral("Цена АУПС — 0,00 руб.: в смету входят только цены больше нуля"));
        QVERIFY(!otherEnabled); // nothing else to put in the estimate
    }

    // The PDF holds what was typed and each column's last estimate, not what
    // the fields hold now; the header and names are there at the next opening.
    void savedPdfHoldsTheShownEstimates()
    {
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("1000"));
        m_program->find<QCheckBox>(QStringLiteral("chk1"))->setChecked(true);
        for (const char *name : CalculateButtons)
            QTest::mouseClick(m_program->find<QPushButton>(name), Qt::LeftButton);
        QStringList prices;
        for (const char *label : {"lblAUPS", "lblSO", "lblOS"})
            prices << m_program->find<QLabel>(QLatin1String(label))->text().chopped(5); // « руб.»
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("5000"));

        const QStringList typed{QStringLiteral("7-Б"),          QStringLiteral("Склад № 3, стадия Р"),
                                QStringLiteral("ООО «Сигнал»"), QStringLiteral("ИП Кузнецов"),
                                QStringLiteral("Орлов О. О."),  QStringLiteral("Белов Б. Б."),
                                QStringLiteral("Зайцева З. З.")};
        const QString path = m_dir->filePath(QStringLiteral("смета.pdf"));
        QString proposed;
        m_program->boxes().expect([&](QWidget *dialog) {
            for (std::size_t i = 0; i < std::size(Fields); ++i)
                TypeInto(in<QLineEdit>(dialog, Fields[i]), typed[int(i)]);
            QTest::keyClick(in(dialog, "txtCompiler"), Qt::Key_Return); // prints and saves nothing
            m_program->boxes().expect(chooseFile(path, &proposed));
            QTest::mouseClick(in(dialog, "cmdSavePdf"), Qt::LeftButton);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 2);
        QCOMPARE(proposed, QStringLiteral("Смета_7-Б_%1.pdf").arg(QDate::currentDate().toString("dd.MM.yyyy")));

        const QString text = withoutBlanks(pdfText(path));
        QVERIFY2(!text.isEmpty(), "no PDF, or pdftotext read nothing");
        QStringList expected = typed;
        expected << QStringLiteral("площадь 1000 м²")
                 << QStringLiteral("Формировать импульс на управление системами пожарной защиты");
        qint64 total = 0;
        for (const QString &price : prices) {
            expected << price;
            total += KopecksOfMoneyText(price).value_or(0);
        }
        expected << *AmountInWords(total);
        for (const QString &value : expected)
            QVERIFY2(text.contains(withoutBlanks(value)), qPrintable(value));
        QVERIFY(!text.contains(QStringLiteral("5000м²")));

        QStringList shown;
        m_program->boxes().expect([&](QWidget *dialog) {
            for (const char *name : Fields)
                shown << in<QLineEdit>(dialog, name)->text();
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 3);
        QCOMPARE(shown, QStringList{QString()} + typed.mid(1));
    }

    // A file that cannot be written gives a notice, and what was there stays.
    void failedSaveKeepsWhatIsThere()
    {
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("100"));
        QTest::mouseClick(m_program->find<QPushButton>(QStringLiteral("cmdAccount_SO")), Qt::LeftButton);
        const QString inTheWay = m_dir->filePath(QStringLiteral("смета.odt"));
        QVERIFY(QDir().mkpath(inTheWay + QStringLiteral("/inside")));
        QString proposed, title, notice;
        m_program->boxes().expect([&](QWidget *dialog) {
            m_program->boxes().expect(chooseFile(inTheWay, &proposed));
            m_program->boxes().expect(ModalBoxes::clickOk(&title, &notice));
            QTest::mouseClick(in(dialog, "cmdSaveOdt"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 3);
        QVERIFY(proposed.endsWith(QStringLiteral(".odt")));
        QCOMPARE(title, QStringLiteral("Внимание !!!"));
        QVERIFY2(notice.startsWith(QStringLiteral("Не удалось сохранить смету в файл ") + inTheWay),
                 qPrintable(notice));
        QVERIFY(QFileInfo(inTheWay + QStringLiteral("/inside")).isDir());
    }

    // A settings file that must not be read (here a FIFO, which would block)
    // is named in the window, and left as it is when the window closes.
    void unreadableSettingsAreLeftAlone()
    {
        const QString path = m_settings + QStringLiteral("/velonara/velonara.conf");
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile::remove(path);
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QString notice;
        bool shown = false;
        m_program->boxes().expect([&](QWidget *dialog) {
            shown = in(dialog, "lblSettings")->isVisible();
            notice = in<QLabel>(dialog, "lblSettings")->text();
            TypeInto(in<QLineEdit>(dialog, "txtCompiler"), QStringLiteral("Зайцева З. З."));
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 1);
        QVERIFY(shown);
        QVERIFY2(notice.contains(path), qPrintable(notice));
        QVERIFY(!QFileInfo(path).isFile() && QFileInfo::exists(path));
        QFile::remove(path);
    }

    // A settings file the program must not write over (one with a line it
    // cannot take, or a link to a text of the user's) is named once, in the
    // window, and not written when it closes: no notice that writing failed.
    void refusedSettingsAreNamedOnceAndKept_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("named");
        QTest::newRow("a line it cannot take")
            << false << QByteArray("[estimate]\ncompiler=Иванова\nзаметки на полях\n")
            << QStringLiteral("не может разобрать");
        QTest::newRow("a link") << true << QByteArray("[estimate]\ncompiler=Иванова\n")
                                << QStringLiteral("является ссылкой");
    }
    void refusedSettingsAreNamedOnceAndKept()
    {
        QFETCH(bool, linked);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, named);
        const QString path = m_settings + QStringLiteral("/velonara/velonara.conf");
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile::remove(path);
        const QString own = linked ? m_dir->filePath(QStringLiteral("notes.txt")) : path;
        writeBytes(own, bytes);
        if (linked)
            QVERIFY(QFile::link(own, path));
        QString notice;
        m_program->boxes().expect([&](QWidget *dialog) {
            notice = in<QLabel>(dialog, "lblSettings")->text();
            TypeInto(in<QLineEdit>(dialog, "txtCompiler"), QStringLiteral("Зайцева З. З."));
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 1); // the window alone: leftovers() names any other box
        QVERIFY2(notice.contains(path) && notice.contains(named), qPrintable(notice));
        QCOMPARE(readBytes(own), bytes);
        QCOMPARE(QFileInfo(path).isSymLink(), linked);
        QFile::remove(path);
    }

    // Settings an earlier version kept in ~/.config/Velonara/ come back in
    // the window, and what it remembers next goes to ~/.config/velonara/
    // with them; the earlier file stays as it was.
    void earlierSettingsCarryOver()
    {
        const QString path = m_settings + QStringLiteral("/velonara/velonara.conf");
        const QString earlier = m_settings + QStringLiteral("/Velonara/velonara.conf");
        const QByteArray earlierBytes("[estimate]\ncompiler=Иванова И. И.\n");
        QFile::remove(path);
        QVERIFY(QDir().mkpath(QFileInfo(earlier).absolutePath()));
        writeBytes(earlier, earlierBytes);
        QString shown;
        m_program->boxes().expect([&](QWidget *dialog) {
            shown = in<QLineEdit>(dialog, "txtCompiler")->text();
            TypeInto(in<QLineEdit>(dialog, "txtCustomer"), QStringLiteral("ООО «Пример»"));
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 1);
        QCOMPARE(shown, QStringLiteral("Иванова И. И."));
        const QSettings kept(path, QSettings::IniFormat);
        QCOMPARE(kept.value(QStringLiteral("estimate/compiler")).toString(), QStringLiteral("Иванова И. И."));
        QCOMPARE(kept.value(QStringLiteral("estimate/customer")).toString(), QStringLiteral("ООО «Пример»"));
        QCOMPARE(readBytes(earlier), earlierBytes);
        QFile::remove(earlier);
        QFile::remove(path);
    }
};

QTEST_MAIN(TestEstimateDialog)
#include "test_estimate_dialog.moc"
