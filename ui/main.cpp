#include "coefficient_store.h"
#include "look.h"
#include "main_window.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ApplyLook(app);
    InstallToolkitTranslation(app);

    CoefficientStore store; // K_inf.txt beside the program
    MainWindow window(store);
    window.show();
    return app.exec();
}
