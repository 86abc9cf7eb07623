// The floor for the start-up benchmark: the main window's controls with their
// texts in their places (pixels), and nothing else: no logic, no file, no
// translation, no style.
#include "startup_report.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

namespace {

enum Kind { Frame, Label, Text, Check, Button, List };

struct Control {
    Kind kind;
    int parent; // index of the containing frame, -1 for the window
    // UTF-8; for a List, its entries separated by spaces.
    const char *text;
    // Counted from the containing frame, not the window: frame 13 at (8, 216) inside frame 8 at
    // (8, 56) lands at (16, 272) of the client area.
    QRect place;
};

// Rows refer to each other by position, counted from 0: parent 8 is the frame titled АУПС. A frame
// must stand before its contents, since main looks parents up among the widgets made so far.
// Adding or removing a row shifts the later ones, so parent numbers that point past it have to
// change too.
const Control Controls[] = {
    {Frame, -1, "", {8, 8, 473, 41}},
    {Text, 0, "0", {8, 13, 49, 19}},
    {Label, 0, "Защищаемая установкой площадь объекта, м2", {61, 9, 145, 29}},
    {Text, 0, "0", {204, 13, 49, 19}},
    {Label, 0, "Площадь  фальшполов, фальшпотолков", {256, 16, 209, 21}},
    {Frame, -1, "", {488, 8, 145, 41}},
    {Label, 5, "Коэф.инфляции: 1", {8, 16, 129, 21}},
    {Button, -1, "Выход", {640, 16, 81, 25}},
    {Frame, -1, "АУПС", {8, 56, 233, 257}},
    {Check, 8, "Формировать импульс на управление системами пожарной защиты", {8, 16, 217, 33}},
    {Check, 8, "Проектирование установок совмещнных с ручными пожарными извещателями", {8, 68, 217, 41}},
    {Check,
     8,
     "Проектирование установки с применением оптических линейных и световых пожарных извещателей",
     {8, 128, 217, 41}},
    {Button, 8, "Расчет", {72, 184, 81, 25}},
    {Frame, 8, "", {8, 216, 217, 33}},
    {Label, 13, "0 руб.", {8, 10, 201, 21}},
    {Frame, -1, "СОУЭ", {248, 56, 233, 257}},
    {List, 15, "1 2 3 4 5", {8, 19, 49, 21}},
    {Label, 15, "Тип системы оповещения", {64, 23, 132, 13}},
    {Check, 15, "Оповещение по выделенным зонам эвакуации", {8, 56, 209, 33}},
    {Check,
     15,
     "При отсутствии проекта эвакуации людей о пожаре  цена проектной документации СО определяется с коэф. до 1,5 "
     "по согласованию с заказчиком",
     {8, 96, 209, 65}},
    {Button, 15, "Расчет", {72, 184, 81, 25}},
    {Frame, 15, "", {8, 216, 217, 33}},
    {Label, 21, "0  руб.", {8, 10, 201, 21}},
    {Frame, -1, "ОС", {488, 56, 233, 257}},
    {List, 23, "1 2 3", {8, 19, 49, 21}},
    {Label, 23, "Количество рубежей защиты", {64, 23, 148, 13}},
    {Check,
     23,
     "При наличии на объекте нескольких отдельных помещений с различными режимами работы, а также объектов с "
     "различным административным подчинением, на каждый режим работы и объект административного подчинения цена "
     "проектирования определяется с коэф. 1,1",
     {8, 45, 217, 113}},
    {Text, 23, "0", {8, 160, 33, 19}},
    {Label, 23, "Количество режимов (объектов)", {48, 161, 177, 21}},
    {Button, 23, "Расчет", {72, 184, 81, 25}},
    {Frame, 23, "", {8, 216, 217, 33}},
    {Label, 30, "0  руб.", {8, 10, 201, 21}},
};

// Creates the widget of one row and places it; the parent passed in owns it, so the caller deletes
// nothing. Each Kind needs its case here, or widget would still be null when its geometry is set.
QWidget *make(const Control &control, QWidget *parent)
{
    const QString text = QString::fromUtf8(control.text);
    QWidget *widget = nullptr;
    switch (control.kind) {
    case Frame:
        widget = new QGroupBox(text, parent);
        break;
    case Label:
        widget = new QLabel(text, parent);
        break;
    case Text:
        widget = new QLineEdit(text, parent);
        break;
    case Check:
        widget = new QCheckBox(text, parent);
        break;
    case Button:
        widget = new QPushButton(text, parent);
        break;
    // A combo box takes entries instead of one text: "1 2 3" becomes three, with the first as the
    // current one.
    case List: {
        auto *list = new QComboBox(parent);
        list->addItems(text.split(u' '));
        widget = list;
        break;
    }
    }
    // No layout manages these widgets, so the place set here is kept.
    widget->setGeometry(control.place);
    return widget;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Велонара"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("Коэф.инфляции ..."));
    file->addSeparator();
    file->addAction(QStringLiteral("Выход"));
    window.menuBar()->addMenu(QStringLiteral("Справка"))->addAction(QStringLiteral("Справочник базовых цен ..."));

    auto *client = new QWidget(&window);
    // Leaves 7 pixels beyond the outermost frames, which end at 488 + 233 = 721 across and 56 +
    // 257 = 313 down.
    client->setFixedSize(728, 320);
    window.setCentralWidget(client);
    // Runs parallel to Controls: made[n] is the widget of row n, so a parent index works here
    // unchanged.
    QList<QWidget *> made;
    for (const Control &control : Controls)
        made << make(control, control.parent < 0 ? client : made[control.parent]);
    // Shown only once the controls exist, because children added to a visible parent stay hidden
    // until they are shown themselves.
    window.show();
    return ReportWhenShown(window);
}
