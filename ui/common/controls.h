#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class WrapCheckBox;

// Builders for the windows' controls: each gets its name, its text and its
// place; inside a frame with a coloured title it keeps the plain look.
QGroupBox *MakeFrame(QWidget *parent, const char *name, QRect place, const QString &title = {},
                     const QColor &titleColor = {});
QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, QRect place);
// A label as wide and high as its text, from the given top-left corner.
QLabel *MakeFittedLabel(QWidget *parent, const char *name, const QString &text, QPoint topLeft);
QLineEdit *MakeTextBox(QWidget *parent, const char *name, const QString &text, QRect place);
WrapCheckBox *MakeCheckBox(QWidget *parent, const char *name, const QString &text, QRect place);
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text, QRect place);
// The same, for a layout to place.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text);
// The label names the control: a click on it focuses the control, and a
// screen reader reads its text as the control's name.
void LabelControl(QLabel *label, QWidget *control);
QComboBox *MakeList(QWidget *parent, const char *name, const QStringList &items, QRect place);

// Enter on any push button of the window presses it, as in every desktop
// dialog, also where the button is no dialog's default.
void PressButtonsOnEnter(QWidget *window);
