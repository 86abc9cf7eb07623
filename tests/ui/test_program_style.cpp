// The program's style: the main window loads no image-format plugin, a
// picture still decodes when something needs one, and what the style draws
// in Fusion's place looks as Fusion draws it.
#include "program_style.h"
#include "running_program.h"

#include <QFile>
#include <QGroupBox>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

bool imagePluginsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// One white pixel, written by hand: a GIF has no built-in reader in Qt.
const QByteArray OnePixelGif =
    QByteArray::fromHex("47494638396101000100800000ffffff0000002c00000000010001000002024401003b");

// The largest difference of one colour channel between two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

} // namespace

class TestProgramStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseProgramSettings(); }

    // First: nothing before it in this process may have decoded a picture.
    void mainWindowLoadsNoImagePlugin()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        RunningProgram program(folder.path());
        QVERIFY(program.started());
        program.window()->grab(); // every control painted
        QVERIFY(!imagePluginsLoaded());
    }

    void picturesStillDecode()
    {
        const QImage picture = QImage::fromData(OnePixelGif);
        QCOMPARE(picture.size(), QSize(1, 1));
        QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));
        QVERIFY(imagePluginsLoaded());
    }

    void framesLookAsFusionDrawsThem_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QSize>("size");
        QTest::newRow("column") << QStringLiteral("АУПС") << false << QSize(233, 257);
        QTest::newRow("area fields") << QString() << false << QSize(473, 41);
        QTest::newRow("result") << QString() << false << QSize(217, 33);
        QTest::newRow("checkable") << QString() << true << QSize(233, 257);
    }

    void framesLookAsFusionDrawsThem()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(QSize, size);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        ProgramStyle program;
        QGroupBox frame(title);
        frame.setCheckable(checkable);
        frame.resize(size);
        frame.setStyle(fusion.get());
        const QImage byFusion = frame.grab().toImage();
        frame.setStyle(&program);
        const QImage byProgram = frame.grab().toImage();
        QCOMPARE(byProgram.size(), byFusion.size());
        // Drawn, not read from Fusion's picture: a corner pixel may differ a shade.
        QCOMPARE_LE(largestDifference(byProgram, byFusion), 2);
    }

    // The menu bar's button for menus it has no room for shows its arrows.
    void menusWithoutRoomShowArrows()
    {
        QWidget window;
        auto *bar = new QMenuBar(&window);
        for (const char *menu : {"Файл", "Справка", "Правка", "Вид", "Окно"})
            bar->addMenu(QString::fromUtf8(menu));
        bar->setGeometry(0, 0, 90, bar->sizeHint().height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto *more = bar->findChild<QToolButton *>();
        QVERIFY(more && more->isVisible());
        const QImage arrows = more->icon().pixmap(16, 16).toImage();
        QVERIFY(!arrows.isNull());
        bool drawn = false;
        for (int y = 0; y < arrows.height() && !drawn; ++y)
            for (int x = 0; x < arrows.width() && !drawn; ++x)
                drawn = qAlpha(arrows.pixel(x, y)) > 128;
        QVERIFY(drawn);
    }
};

QTEST_MAIN(TestProgramStyle)
#include "test_program_style.moc"
