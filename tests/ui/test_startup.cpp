// The program's start: the main window comes up, and Qt's own texts speak
// Russian once it has painted, not before.
#include "coefficient_store.h"
#include "main_window.h"
#include "startup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool toolkitSpeaksRussian()
{
    return QCoreApplication::translate("QLineEdit", "&Copy") != QStringLiteral("&Copy");
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void translationFollowsTheFirstFrame()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        CoefficientStore store(folder.path());
        const auto window = StartVelonara(*qApp, store);
        QVERIFY(window->isVisible());
        QVERIFY(!toolkitSpeaksRussian());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(toolkitSpeaksRussian());
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
