#include "coefficient_store.h"
#include "main_window.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    CoefficientStore store; // K_inf.txt where the location rule puts it
    const auto window = StartVelonara(app, store);
    return app.exec();
}
