#pragma once

#include <QString>

class QWidget;

// A modal information box with one OK button.
void ShowInformation(QWidget *parent, const QString &title, const QString &text);

// The notice for a field that is not a number; the caller then moves the
// focus to that field.
void ShowInputErrorNotice(QWidget *parent, const QString &message);
