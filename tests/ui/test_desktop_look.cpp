#include "dark_palette.h"
#include "look.h"
#include "running_program.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The contrast of a text as drawn: its strongest pixel against the colour
// most of the area has, which is what is behind it.
struct DrawnText {
    QColor text;
    QColor background;
};

DrawnText drawnText(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    DrawnText drawn{QColor(background), QColor(background)};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (ContrastRatio(QColor(it.key()), drawn.background) > ContrastRatio(drawn.text, drawn.background))
            drawn.text = QColor(it.key());
    return drawn;
}

int hueDistance(const QColor &a, const QColor &b)
{
    const int distance = std::abs(a.hslHue() - b.hslHue()) % 360;
    return std::min(distance, 360 - distance);
}

} // namespace

// The window on desktops other than a standard light one: a dark colour
// scheme, and a theme with fonts of its own.
class TestDesktopLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseProgramSettings(); }

    void darkSchemeTextsReadClearly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("designed");
        QTest::addColumn<bool>("switchedWhileOpen");
        const QList<std::pair<const char *, QColor>> texts = {
            {"Frame1", AupsColor}, {"Frame3", SoColor}, {"Frame5", OsColor},        {"lblAUPS", AupsColor},
            {"lblSO", SoColor},    {"lblOS", OsColor},  {"lbl_K_inf", WarningColor}};
        for (const auto &[name, designed] : texts) {
            QTest::addRow("%s", name) << name << designed << false;
            QTest::addRow("%s, switched while open", name) << name << designed << true;
        }
    }

    void darkSchemeTextsReadClearly()
    {
        QFETCH(QString, name);
        QFETCH(QColor, designed);
        QFETCH(bool, switchedWhileOpen);
        if (!switchedWhileOpen)
            QApplication::setPalette(DarkPalette());
        QTemporaryDir dir; // no coefficient file: the label warns
        RunningProgram program(dir.path());
        QVERIFY(program.started());
        if (switchedWhileOpen)
            QApplication::setPalette(DarkPalette());
        QWidget *control = program.find(name);
        QRect area = control->rect();
        if (auto *frame = qobject_cast<QGroupBox *>(control))
            area.setHeight(frame->fontMetrics().height());
        const QPoint topLeft = control->mapTo(program.window(), QPoint(0, 0));
        const auto drawnNow = [&] { return drawnText(program.window()->grab().toImage(), area.translated(topLeft)); };
        // Qt hands a new scheme on to the windows through events: wait for the text and its ground
        const auto dark = [&] {
            const DrawnText now = drawnNow();
            return now.background.lightnessF() < 0.5 && now.text.lightness() > designed.lightness();
        };
        QTRY_VERIFY(dark());
        const DrawnText drawn = drawnNow();
        // back on a light scheme, the designed colour again
        QApplication::setPalette(QApplication::style()->standardPalette());
        if (qobject_cast<QGroupBox *>(control)) // the style draws a frame's title in its colour
            QTRY_COMPARE(drawnNow().text, designed);
        else
            QTRY_COMPARE(control->palette().color(QPalette::WindowText), designed);

        QVERIFY2(drawn.background.lightnessF() < 0.5, qPrintable(drawn.background.name()));
        const double contrast = ContrastRatio(drawn.text, drawn.background);
        QVERIFY2(contrast >= MinimumContrast, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                             .arg(drawn.text.name(), drawn.background.name())
                                                             .arg(contrast, 0, 'f', 2)));
        QVERIFY2(hueDistance(drawn.text, designed) <= 15, qPrintable(drawn.text.name())); // the same hue, lighter
        QVERIFY(drawn.text.lightness() > designed.lightness());
    }

    // A theme that gives labels, frames and the menu bar a 12-point font of
    // its own, before the window opens and while it is open, changes none of
    // the window's, its lists' or the dialog's fonts.
    void desktopFontsLeaveTheWindowsFonts()
    {
        const QFont desktop(QStringLiteral("DejaVu Serif"), 12);
        auto themeSetsFonts = [&] {
            QApplication::setFont(desktop);
            for (const char *kind : {"QLabel", "QGroupBox", "QMenuBar", "QMenu", "QPushButton", "QLineEdit",
                                     "QComboBox", "QCheckBox", "QAbstractButton"})
                QApplication::setFont(desktop, kind);
        };
        themeSetsFonts();
        QTemporaryDir dir;
        WriteCoefficient(dir.path(), "1,25");
        RunningProgram program(dir.path());
        QVERIFY(program.started());
        themeSetsFonts();

        QStringList wrong = wrongFonts(program.window());
        const auto menus = program.window()->findChildren<QMenu *>();
        for (QMenu *menu : menus)
            wrong << wrongFonts(menu);
        const auto lists = program.window()->findChildren<QComboBox *>();
        for (QComboBox *list : lists) {
            list->showPopup();
            QVERIFY(list->view()->window() != program.window() && list->view()->window()->isVisible());
            wrong << wrongFonts(list->view()->window());
            list->hidePopup();
        }
        program.boxes().expect([&](QWidget *dialog) {
            wrong << wrongFonts(dialog);
            dialog->close();
        });
        program.window()->findChild<QAction *>("mnu_K_inf")->trigger();
        QCOMPARE(program.boxes().answered(), 1);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));

        QLabel *kInf = program.find<QLabel>("lbl_K_inf");
        QCOMPARE(kInf->text(), QStringLiteral("Коэф.инфляции: 1,25"));
        QVERIFY(kInf->fontMetrics().horizontalAdvance(kInf->text()) < kInf->contentsRect().width());
        const int barItemHeight =
            program.window()->menuBar()->actionGeometry(program.window()->menuBar()->actions().first()).height();
        QVERIFY(barItemHeight < QFontMetrics(desktop).height() + 6);

        QApplication::setFont(ControlFont());
    }

private:
    // Controls whose font is not the program's family at one of its sizes.
    static QStringList wrongFonts(QWidget *window)
    {
        QStringList wrong;
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (const QWidget *widget : widgets) {
            const QFont font = widget->font();
            const bool programSize =
                font.pointSizeF() == ControlFont().pointSizeF() || font.pointSizeF() == ResultFont().pointSizeF();
            if (font.family() != ControlFont().family() || !programSize)
                wrong << QStringLiteral("%1 (%2): %3 %4 pt")
                             .arg(widget->objectName(), QLatin1String(widget->metaObject()->className()), font.family())
                             .arg(font.pointSizeF());
        }
        return wrong;
    }
};

QTEST_MAIN(TestDesktopLook)
#include "test_desktop_look.moc"
