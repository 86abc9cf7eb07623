/*
 * Fills in the program's window as a user would, presses a kind's button and checks the price
 * label along with its tooltip, its accessible description, its italic font and what its menu
 * copies. Most tests calculate first, then change an input through makeChange() and look at the
 * same label again. Whatever opens a menu or a dialog needs its answer queued with
 * boxes().expect() beforehand, and the clipboard is read afterwards. The wording of changed inputs
 * is tested apart from the controls, on EstimateInput values alone.
 */
#include "calculation_text.h"
#include "numeric_text.h"
#include "option_captions.h"
#include "program_test.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The whole line, which an outdated tooltip and both kinds of copied text begin with. Tests put it
// in front of the earlier text and compare exactly.
const QString OutOfDateLine = QStringLiteral("Исходные данные изменены после расчета — нажмите «Расчет»");

// The tooltip as a screen reader gets it: plain text, a step a line, and the
// same text as the label's description.
QStringList tooltipLines(const QLabel *label)
{
    const QString tip = label->toolTip();
    // A fault comes back as a line of its own instead of a failed check, so the caller's
    // comparison fails and prints what was wrong.
    if (Qt::mightBeRichText(tip))
        return {QStringLiteral("markup in the tooltip: ") + tip};
    // The accessibility call takes a non-const object, hence the cast; the label is only read.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(const_cast<QLabel *>(label));
    if (face->text(QAccessible::Description) != tip)
        return {QStringLiteral("described otherwise: ") + face->text(QAccessible::Description)};
    // An empty tooltip gives a list with one empty line, not an empty list.
    return tip.split(u'\n');
}

// Each kind's "Расчет" button and result label, by EstimateKind.
const char *const CalculateButtons[] = {"cmdAccount_AUPS", "cmdAccount_SO", "cmdAccount_OS"};
// Both arrays are indexed with KindIndex(), so their order has to follow it and stay the same in
// the two of them.
const char *const ResultLabels[] = {"lblAUPS", "lblSO", "lblOS"};

// The lines of a calculation that name the options, between the base price and the total.
QStringList optionLines(const QStringList &lines)
{
    QStringList options;
    // The first three lines are the area, the band and the base price. The options end at the
    // subtotal or, where there is none, at the general coefficients. That line begins with × as an
    // option does, so it is told by its ending.
    for (const QString &line : lines.mid(3)) {
        if (line.startsWith(QStringLiteral("= ")) || line.endsWith(QStringLiteral(" — общие коэффициенты")))
            break;
        options << line;
    }
    return options;
}

// «× 1,5 — формировать импульс …»: a step of an option, as a calculation words it.
QString stepLine(double factor, const QString &caption)
{
    // The caption's first letter turns small because it follows a dash: 1.5 and «Формировать…»
    // give «× 1,5 — формировать…». The caption must not be empty, as front() needs a character.
    return QStringLiteral("× %1 — %2").arg(DoubleToText(factor), caption.front().toLower() + caption.mid(1));
}

// The control in a column whose text or name is the caption.
template <class Control, class Getter> Control *findNamed(QWidget *column, const QString &caption, Getter name)
{
    // Searches the column at any depth and returns the first match. The getter is a member
    // function, so lists can be matched by accessible name and flags by text.
    for (Control *control : column->findChildren<Control *>()) {
        if ((control->*name)() == caption)
            return control;
    }
    // Null means that the column has no such control; callers check for it before use.
    return nullptr;
}

} // namespace

// The three types are columns of the test tables below, and QFETCH can only return types known to
// the meta-type system.
Q_DECLARE_METATYPE(EstimateOption)
Q_DECLARE_METATYPE(EstimateKind)
Q_DECLARE_METATYPE(EstimateInput)

// Each result explains itself: its tooltip and its "Копировать расчет" show
// the calculation step by step. The figures below were worked out by hand
// with Коэф.инфляции 1,25.
class TestCalculation : public ProgramTest
{
    Q_OBJECT

public:
    // The figures written out below rest on this coefficient; another one would change the totals
    // and the lines that name it.
    TestCalculation() { startWithCoefficient("1,25"); }

private slots:
    // Each row holds the whole tooltip in order. Its last line serves twice, since the label shows
    // the same sum without the leading word.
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

        // The other two rows share one set of inputs, with options set in both columns. A step
        // that strayed into the wrong kind's calculation would show up as an extra line.
        if (button == "cmdAccount_AUPS") {
            typeInto("txtArea", "50");
            typeInto("txtPlatforms", "60");
            click("chk1");
            click("chk2");
        } else {
            // 30000 m² is five full thousands above 25000, so СОУЭ starts from 5,805 + 5 × 0,0864
            // = 6,237. Then × 1,4 × 1,3 gives 11,35134, and × 1062 × 1,25 gives 15068,90.
            typeInto("txtArea", "30000");
            // The list starts at 1, so index 2 is type 3, with the factor 1,4. Index 1 of the
            // other list is 2 in the same way.
            m_program->window()->findChild<QComboBox *>("cmbTipSO")->setCurrentIndex(2);
            click("chk4");
            m_program->window()->findChild<QComboBox *>("cmbRubezh")->setCurrentIndex(1);
            click("chk6");
            typeInto("txtRezhim", "4");
        }
        QLabel *label = m_program->window()->findChild<QLabel *>(resultLabel);
        // There is nothing to explain before the first calculation, so a tooltip seen later comes
        // from the click.
        QVERIFY(label->toolTip().isEmpty());
        click(button);
        // Cuts off the leading word, so «Итого: 1584,64 руб.» is compared as «1584,64 руб.».
        QCOMPARE(label->text(), lines.last().mid(QStringLiteral("Итого: ").size()));
        QCOMPARE(tooltipLines(label), lines);

        QStringList items;
        // Queued before the right press, which opens the menu. The list of items is filled while
        // the menu is up, so it may only be read after the press.
        m_program->boxes().expect(ModalBoxes::chooseMenuItem("Копировать расчет", &items));
        rightPress(label);
        QCOMPARE(items, (QStringList{"Копировать сумму", "Копировать расчет"}));
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.join(u'\n'));

        m_program->boxes().expect(ModalBoxes::chooseMenuItem("Копировать сумму"));
        rightPress(label);
        QCOMPARE(QGuiApplication::clipboard()->text(), label->text());
        // Both menus have to have come up and been answered; a queued answer that was not used
        // would be missing from this count.
        QCOMPARE(m_program->boxes().answered(), 2);
    }

    // Every option of the estimate has its control in its kind's column,
    // worded as the window words it; a list offers its settings, and each
    // setting that changes the price is a step of it.
    void everyOptionIsAStepOfItsKind_data()
    {
        QTest::addColumn<EstimateOption>("option");
        QTest::addColumn<int>("setting"); // a list's; 0 for a flag
        // The rows come from the rules themselves, so an option added there is tested without a
        // change here.
        for (const OptionRule &rule : EstimateOptions) {
            // Kept in a variable because constData() points into it and has to stay valid while
            // the rows are named. The caption is cut to 30 characters to keep the names short.
            const QByteArray caption = OptionCaption(rule.option).left(30).toUtf8();
            if (!rule.isList()) {
                // A flag has a single row; its 0 only fills the column and is not read in the
                // flag's branch.
                QTest::newRow(caption.constData()) << rule.option << 0;
                continue;
            }
            for (int setting = OptionRule::FirstSetting; setting <= rule.lastSetting(); ++setting)
                QTest::addRow("%s: %d", caption.constData(), setting) << rule.option << setting;
        }
    }

    void everyOptionIsAStepOfItsKind()
    {
        QFETCH(EstimateOption, option);
        QFETCH(int, setting);
        const OptionRule &rule = RuleOf(option);
        auto *button = m_program->find<QPushButton>(QLatin1String(CalculateButtons[KindIndex(rule.kind)]));
        // The search is limited to the button's own parent, so an option placed in another kind's
        // column counts as not found.
        QWidget *column = button->parentWidget();
        QStringList expected;
        if (rule.isList()) {
            // A combo box has no caption of its own, so it is found by its accessible name. This
            // also checks that a screen reader is told the caption.
            QComboBox *list = findNamed<QComboBox>(column, OptionCaption(option), &QWidget::accessibleName);
            QVERIFY(list);
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            QStringList settings;
            for (int n = OptionRule::FirstSetting; n <= rule.lastSetting(); ++n)
                settings << QString::number(n);
            // The list must offer exactly the settings of the rule, in order, because the next
            // step turns a setting into an index by subtracting the first one.
            QCOMPARE(items, settings);
            list->setCurrentIndex(setting - OptionRule::FirstSetting);
            // A factor of 1 leaves the price as it was, so such a setting gets no line and the
            // expected list stays empty.
            if (rule.factorOfSetting(setting) != 1.0)
                expected << stepLine(rule.factorOfSetting(setting), SettingCaption(option, setting));
        } else {
            auto *flag = findNamed<QAbstractButton>(column, OptionCaption(option), &QAbstractButton::text);
            QVERIFY(flag);
            QTest::mouseClick(flag, Qt::LeftButton);
            expected << stepLine(rule.factor, OptionCaption(option));
        }
        // No area is typed in, as the area, band and base price lines are dropped before the
        // comparison; only the option's steps count.
        QTest::mouseClick(button, Qt::LeftButton);
        QLabel *label = m_program->find<QLabel>(QLatin1String(ResultLabels[KindIndex(rule.kind)]));
        QCOMPARE(optionLines(tooltipLines(label)), expected);
    }

    void inputErrorKeepsTheLastCalculation()
    {
        typeInto("txtArea", "50");
        click("cmdAccount_SO");
        const QString before = m_program->window()->findChild<QLabel *>("lblSO")->toolTip();
        // 50 m² has the base price 0,48, so the total is 0,48 × 1062 × 1,25 = 637,2, shown with
        // two decimals.
        QVERIFY(before.contains("Итого: 637,20 руб.")); // 0.48 × 1062 × 1.25

        typeInto("txtArea", "abc");
        // The bad area brings up a message box during the click, so the press on its OK button is
        // queued first.
        m_program->boxes().expect(ModalBoxes::clickOk());
        click("cmdAccount_SO");
        // The failed attempt leaves the old steps in place. They get the out-of-date line because
        // the area now differs from the one they were made from.
        QCOMPARE(m_program->window()->findChild<QLabel *>("lblSO")->toolTip(), OutOfDateLine + '\n' + before);
    }

    void beforeAnyEstimateOnlyTheSumCopies()
    {
        // Starts as true, so the check below passes only if the menu item was really found
        // disabled.
        bool enabled = true;
        // A known text, so that any copying by the disabled item would be noticed.
        QGuiApplication::clipboard()->setText("untouched");
        m_program->boxes().expect(ModalBoxes::chooseMenuItem("Копировать расчет", nullptr, &enabled));
        rightPress(m_program->window()->findChild<QLabel *>("lblOS"));
        QVERIFY(!enabled);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));

        m_program->boxes().expect(ModalBoxes::chooseMenuItem("Копировать сумму"));
        rightPress(m_program->window()->findChild<QLabel *>("lblOS"));
        // The sum is copied just as the label shows it before a calculation, with both spaces.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0  руб."));
    }

    // A price whose inputs changed after "Расчет" stays, but says it is out
    // of date until "Расчет" is pressed again.
    void outOfDate_data()
    {
        // The last column names the control to alter, or K_inf for the coefficient, which is
        // altered through its dialog; makeChange() tells them apart.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("resultLabel");
        QTest::addColumn<QString>("change");
        QTest::newRow("AUPS area") << "cmdAccount_AUPS"
                                   << "lblAUPS"
                                   << "txtArea";
        QTest::newRow("AUPS platforms") << "cmdAccount_AUPS"
                                        << "lblAUPS"
                                        << "txtPlatforms";
        QTest::newRow("AUPS option") << "cmdAccount_AUPS"
                                     << "lblAUPS"
                                     << "chk3";
        QTest::newRow("AUPS coefficient") << "cmdAccount_AUPS"
                                          << "lblAUPS"
                                          << "K_inf";
        QTest::newRow("SO type") << "cmdAccount_SO"
                                 << "lblSO"
                                 << "cmbTipSO";
        QTest::newRow("SO option") << "cmdAccount_SO"
                                   << "lblSO"
                                   << "chk5";
        QTest::newRow("SO coefficient") << "cmdAccount_SO"
                                        << "lblSO"
                                        << "K_inf";
        QTest::newRow("OS lines") << "cmdAccount_OS"
                                  << "lblOS"
                                  << "cmbRubezh";
        QTest::newRow("OS modes") << "cmdAccount_OS"
                                  << "lblOS"
                                  << "txtRezhim";
        QTest::newRow("OS several modes") << "cmdAccount_OS"
                                          << "lblOS"
                                          << "chk6";
    }

    void outOfDate()
    {
        QFETCH(QString, button);
        QFETCH(QString, resultLabel);
        QFETCH(QString, change);

        typeInto("txtArea", "50");
        // The box is ticked before the calculation, so the number of modes is the only input that
        // differs afterwards.
        if (change == "txtRezhim")
            click("chk6");
        click(button);
        QLabel *label = m_program->window()->findChild<QLabel *>(resultLabel);
        const QString price = label->text();
        // Kept from the fresh price: the outdated tooltip has to be these same lines with one more
        // on top.
        const QStringList calculation = tooltipLines(label);
        QVERIFY(!label->font().italic());

        makeChange(change);
        // A change alone doesn't calculate anew: the old sum stays, and the italics and the added
        // line mark it as outdated.
        QCOMPARE(label->text(), price);
        QVERIFY(label->font().italic());
        QCOMPARE(tooltipLines(label), QStringList{OutOfDateLine} + calculation);
        QCOMPARE(copied(label, "Копировать сумму"), OutOfDateLine + '\n' + price);
        QCOMPARE(copied(label, "Копировать расчет"), (QStringList{OutOfDateLine} + calculation).join(u'\n'));

        click(button);
        QVERIFY(!label->font().italic());
        QVERIFY(!label->toolTip().startsWith(OutOfDateLine));
        // After a new calculation the copied sum is the bare label text again, with no warning
        // line before it.
        QCOMPARE(copied(label, "Копировать сумму"), label->text());
    }

    // Only what goes into a column's price puts it out of date.
    void otherColumnsInputsLeaveItCurrent_data()
    {
        // Pairs a kind with an input that belongs to another one. The area and the coefficient are
        // absent, since every kind reads them.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("resultLabel");
        QTest::addColumn<QString>("change");
        QTest::newRow("SO and platforms") << "cmdAccount_SO"
                                          << "lblSO"
                                          << "txtPlatforms";
        QTest::newRow("OS and an AUPS option") << "cmdAccount_OS"
                                               << "lblOS"
                                               << "chk3";
        QTest::newRow("AUPS and the OS lines") << "cmdAccount_AUPS"
                                               << "lblAUPS"
                                               << "cmbRubezh";
        QTest::newRow("AUPS and the SO type") << "cmdAccount_AUPS"
                                              << "lblAUPS"
                                              << "cmbTipSO";
    }

    void otherColumnsInputsLeaveItCurrent()
    {
        QFETCH(QString, button);
        QFETCH(QString, resultLabel);
        QFETCH(QString, change);
        click(button);
        QLabel *label = m_program->window()->findChild<QLabel *>(resultLabel);
        // Compared whole after the change, so both an added out-of-date line and any altered step
        // would fail.
        const QString tip = label->toolTip();
        makeChange(change);
        QVERIFY(!label->font().italic());
        QCOMPARE(label->toolTip(), tip);
    }

    // What the estimate window and document say changed since a price was
    // made: each input its kind reads, then and now, in the column's order.
    void changesAreWorded_data()
    {
        QTest::addColumn<EstimateKind>("kind");
        QTest::addColumn<EstimateInput>("now");
        QTest::addColumn<QString>("said");
        // One set of changes serves three rows, and each kind has to name only what it reads: the
        // warning type shows up for СОУЭ, the raised floors and the manual detectors for АУПС.
        EstimateInput aups = madeFrom();
        aups.kInf = 1.5;
        aups.manualDetectors = true;
        // A field holding just a space is reported as empty, «0 → пусто», not as a blank between
        // the arrow and the bracket.
        aups.platformsText = QStringLiteral(" ");
        aups.areaText = QStringLiteral("5200");
        aups.warningTypeText = QStringLiteral("3"); // СОУЭ's
        QTest::newRow("АУПС") << EstimateKind::AUPS << aups
                              << QStringLiteral("площадь объекта (3200 → 5200); площадь фальшполов, фальшпотолков "
                                                "(0 → пусто); проектирование установок совмещенных с ручными "
                                                "пожарными извещателями (нет → да); коэффициент инфляции (1,25 → 1,5)");
        QTest::newRow("СОУЭ") << EstimateKind::SO << aups
                              << QStringLiteral("площадь объекта (3200 → 5200); тип системы оповещения (1 → 3); "
                                                "коэффициент инфляции (1,25 → 1,5)");
        EstimateInput os = madeFrom();
        os.severalModes = true;
        os.modesCountText = QStringLiteral("2");
        os.protectionLinesText = QStringLiteral("2");
        os.impulse = true; // АУПС's
        QTest::newRow("ОС") << EstimateKind::OS << os
                            << QStringLiteral("количество рубежей защиты (1 → 2); несколько режимов работы, "
                                              "объектов (нет → да); количество режимов, объектов (0 → 2)");
        QTest::newRow("ОС, of what АУПС changed") << EstimateKind::OS << aups
                                                  << QStringLiteral("площадь объекта (3200 → 5200); "
                                                                    "коэффициент инфляции (1,25 → 1,5)");
        // With no differences the text is empty. QString counts null and empty as equal, so either
        // would pass.
        QTest::newRow("unchanged") << EstimateKind::SO << madeFrom() << QString();
    }
    void changesAreWorded()
    {
        QFETCH(EstimateKind, kind);
        QFETCH(EstimateInput, now);
        QFETCH(QString, said);
        // The result follows the column's order, not the order of the assignments above: the
        // coefficient is set first there but comes last in the text.
        QCOMPARE(InputChangesText(kind, madeFrom(), now), said);
    }

    // The shown price is right again once its inputs are what they were.
    void inputsPutBackMakeItCurrent()
    {
        typeInto("txtArea", "50");
        click("cmdAccount_AUPS");
        QLabel *label = m_program->window()->findChild<QLabel *>("lblAUPS");
        typeInto("txtArea", "60");
        QVERIFY(label->font().italic());
        // Typing the old area again is enough, with no new calculation: what counts is whether the
        // inputs match those of the price, not whether a field was edited.
        typeInto("txtArea", "50");
        QVERIFY(!label->font().italic());
        QVERIFY(!label->toolTip().startsWith(OutOfDateLine));
    }

    // Nothing is out of date before the first "Расчет", nor after a dialog
    // that kept the coefficient.
    void unchangedCoefficientKeepsItCurrent()
    {
        QLabel *label = m_program->window()->findChild<QLabel *>("lblSO");
        typeInto("txtArea", "50");
        QVERIFY(!label->font().italic());
        QVERIFY(label->toolTip().isEmpty());
        click("cmdAccount_SO");
        // Closes the dialog without pressing its button, so the coefficient stays what it was.
        m_program->boxes().expect([](QWidget *dialog) { dialog->close(); });
        m_program->window()->findChild<QAction *>("mnu_K_inf")->trigger();
        // Shows that the dialog did open; otherwise the last check would pass without having
        // tested anything.
        QCOMPARE(m_program->boxes().answered(), 1);
        QVERIFY(!label->font().italic());
    }

private:
    // The «then» side of every comparison. The expected texts quote these values, such as 3200 and
    // 1,25, so changing one here means changing them too.
    static EstimateInput madeFrom()
    {
        EstimateInput in;
        in.areaText = QStringLiteral("3200");
        in.platformsText = QStringLiteral("0");
        in.warningTypeText = QStringLiteral("1");
        in.protectionLinesText = QStringLiteral("1");
        in.modesCountText = QStringLiteral("0");
        in.kInf = 1.25;
        return in;
    }

    // Makes one change by the kind of control behind the name. K_inf is tested first because it
    // stands for a dialog, not a control; then a list and a field are tried, and what is left is
    // clicked as a button. This relies on find() giving null when the type doesn't match.
    void makeChange(const QString &control)
    {
        if (control == "K_inf") {
            m_program->boxes().expect([](QWidget *dialog) {
                TypeInto(dialog->findChild<QLineEdit *>("txt_K_inf"), "1,3");
                QTest::mouseClick(dialog->findChild<QPushButton *>("cmd_K_inf"), Qt::LeftButton);
            });
            m_program->window()->findChild<QAction *>("mnu_K_inf")->trigger();
            QCOMPARE(m_program->boxes().answered(), 1);
        } else if (auto *list = m_program->find<QComboBox>(control)) {
            list->setFocus();
            // A key press goes the way a user's choice does. It moves one item down, so the list
            // must not stand at its last item.
            QTest::keyClick(list, Qt::Key_Down);
        } else if (auto *field = m_program->find<QLineEdit>(control)) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_1);
        } else {
            click(control);
        }
    }

    // The answer is queued first and the clipboard read last, because the menu opens and is
    // answered within rightPress().
    QString copied(QLabel *label, const QString &item)
    {
        m_program->boxes().expect(ModalBoxes::chooseMenuItem(item));
        rightPress(label);
        return QGuiApplication::clipboard()->text();
    }

    // The field's name is looked up here, and the free function of nearly the same name does the
    // typing.
    void typeInto(const QString &name, const QString &text) { TypeInto(m_program->find<QLineEdit>(name), text); }

    void click(const QString &name)
    {
        QTest::mouseClick(m_program->window()->findChild<QAbstractButton *>(name), Qt::LeftButton);
    }

    void rightPress(QLabel *label)
    {
        // The press goes to the window, not straight to the label, because Qt makes a context menu
        // request from a right press that arrives at the window. The label's centre is therefore
        // turned into window coordinates.
        const QPoint at = label->mapTo(m_program->window(), label->rect().center());
        QTest::mouseClick(m_program->window()->windowHandle(), Qt::RightButton, {}, at);
    }
};

// Creates the QApplication before the test object, whose constructor already sets the coefficient.
QTEST_MAIN(TestCalculation)
#include "test_calculation.moc"
