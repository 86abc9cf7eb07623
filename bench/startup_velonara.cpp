// The program's own start-up, stopped once its window is shown.
#include "coefficient_store.h"
#include "main_window.h"
#include "startup.h"
#include "startup_report.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    CoefficientStore store;
    const auto window = StartVelonara(app, store);
    return ReportWhenShown(*window);
}
