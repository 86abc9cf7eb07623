#include "running_program.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <memory>

namespace {

QStringList tooltipLines(const QLabel *label)
{
    QTextDocument document;
    document.setHtml(label->toolTip());
    return document.toPlainText().replace(QChar::LineSeparator, u'\n').split(u'\n');
}

} // namespace

// Each result explains itself: its tooltip and its "Копировать расчет" show
// the calculation step by step. The figures below were worked out by hand
// with Коэф.инфляции 1,25.
class TestCalculation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseProgramSettings();
        QFile file(m_dir.filePath("K_inf.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1,25\r\n");
    }

    void init()
    {
        m_program = std::make_unique<RunningProgram>(m_dir.path());
        QVERIFY(m_program->started());
    }

    void cleanup()
    {
        const QString leftovers = m_program->leftovers();
        m_program.reset();
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers));
    }

    void explained_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("resultLabel");
        QTest::addColumn<QStringList>("lines");

        // (50 + 60) m²; 0.692 × 1.5 × 1.15 = 1.1937; × 0.9 × 1.18 × 1.25 × 1000 = 1584.63675
        QTest::newRow("AUPS") << "cmdAccount_AUPS"
                              << "lblAUPS"
                              << QStringList{"Площадь: 50 + 60 = 110 м²",
                                             "Диапазон: свыше 100 до 200 м²",
                                             "Базовая цена: 0,692 тыс. руб.",
                                             "× 1,5 — формировать импульс на управление системами пожарной защиты",
                                             "× 1,15 — проектирование установок совмещнных с ручными пожарными "
                                             "извещателями",
                                             "= 1,1937 тыс. руб.",
                                             "× 0,9 × 1,18 — общие коэффициенты",
                                             "× 1,25 — коэффициент инфляции",
                                             "× 1000 — перевод в рубли",
                                             "Итого: 1584,64 руб."};
        // 0.48 × 1.4 × 1.3 = 0.8736; × 1062 × 1.25 = 1159.704
        QTest::newRow("SO") << "cmdAccount_SO"
                            << "lblSO"
                            << QStringList{"Площадь: 30000 м²",
                                           "Диапазон: свыше 25000 м²",
                                           "Базовая цена: 5,805 + 5 × 0,0864 = 6,237 тыс. руб.",
                                           "× 1,4 — тип системы оповещения: 3",
                                           "× 1,3 — оповещение по выделенным зонам эвакуации",
                                           "= 11,35134 тыс. руб.",
                                           "× 0,9 × 1,18 — общие коэффициенты",
                                           "× 1,25 — коэффициент инфляции",
                                           "× 1000 — перевод в рубли",
                                           "Итого: 15068,90 руб."};
        // 6.53 + 5 × 0.0972 = 7.016; × 1.2 = 8.4192; + 4 × 1.1 = 12.8192; × 1062 × 1.25 = 17017.488
        QTest::newRow("OS") << "cmdAccount_OS"
                            << "lblOS"
                            << QStringList{"Площадь: 30000 м²",
                                           "Диапазон: свыше 25000 м²",
                                           "Базовая цена: 6,53 + 5 × 0,0972 = 7,016 тыс. руб.",
                                           "× 1,2 — количество рубежей защиты: 2",
                                           "+ 4 × 1,1 тыс. руб. — количество режимов (объектов)",
                                           "= 12,8192 тыс. руб.",
                                           "× 0,9 × 1,18 — общие коэффициенты",
                                           "× 1,25 — коэффициент инфляции",
                                           "× 1000 — перевод в рубли",
                                           "Итого: 17017,49 руб."};
    }

    void explained()
    {
        QFETCH(QString, button);
        QFETCH(QString, resultLabel);
        QFETCH(QStringList, lines);

        if (button == "cmdAccount_AUPS") {
            typeInto("txtArea", "50");
            typeInto("txtPlatforms", "60");
            click("chk1");
            click("chk2");
        } else {
            typeInto("txtArea", "30000");
            m_program->window()->findChild<QComboBox *>("cmbTipSO")->setCurrentIndex(2);
            click("chk4");
            m_program->window()->findChild<QComboBox *>("cmbRubezh")->setCurrentIndex(1);
            click("chk6");
            typeInto("txtRezhim", "4");
        }
        QLabel *label = m_program->window()->findChild<QLabel *>(resultLabel);
        QVERIFY(label->toolTip().isEmpty());
        click(button);
        QCOMPARE(label->text(), lines.last().mid(QStringLiteral("Итого: ").size()));
        QCOMPARE(tooltipLines(label), lines);

        QStringList items;
        m_program->boxes().expect(ModalBoxes::chooseMenuItem("Копировать расчет", &items));
        rightPress(label);
        QCOMPARE(items, (QStringList{"Копировать сумму", "Копировать расчет"}));
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.join(u'\n'));

        m_program->boxes().expect(ModalBoxes::chooseMenuItem("Копировать сумму"));
        rightPress(label);
        QCOMPARE(QGuiApplication::clipboard()->text(), label->text());
        QCOMPARE(m_program->boxes().answered(), 2);
    }

    void inputErrorKeepsTheLastCalculation()
    {
        typeInto("txtArea", "50");
        click("cmdAccount_SO");
        const QString before = m_program->window()->findChild<QLabel *>("lblSO")->toolTip();
        QVERIFY(before.contains("Итого: 637,20 руб.")); // 0.48 × 1062 × 1.25

        typeInto("txtArea", "abc");
        m_program->boxes().expect(ModalBoxes::clickOk());
        click("cmdAccount_SO");
        QCOMPARE(m_program->window()->findChild<QLabel *>("lblSO")->toolTip(), before);
    }

    void beforeAnyEstimateOnlyTheSumCopies()
    {
        bool enabled = true;
        QGuiApplication::clipboard()->setText("untouched");
        m_program->boxes().expect(ModalBoxes::chooseMenuItem("Копировать расчет", nullptr, &enabled));
        rightPress(m_program->window()->findChild<QLabel *>("lblOS"));
        QVERIFY(!enabled);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));

        m_program->boxes().expect(ModalBoxes::chooseMenuItem("Копировать сумму"));
        rightPress(m_program->window()->findChild<QLabel *>("lblOS"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0  руб."));
    }

private:
    void typeInto(const QString &name, const QString &text) { TypeInto(m_program->find<QLineEdit>(name), text); }

    void click(const QString &name)
    {
        QTest::mouseClick(m_program->window()->findChild<QAbstractButton *>(name), Qt::LeftButton);
    }

    void rightPress(QLabel *label)
    {
        const QPoint at = label->mapTo(m_program->window(), label->rect().center());
        QTest::mouseClick(m_program->window()->windowHandle(), Qt::RightButton, {}, at);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<RunningProgram> m_program;
};

QTEST_MAIN(TestCalculation)
#include "test_calculation.moc"
