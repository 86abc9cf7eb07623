#pragma once

#include <QString>

class QWidget;

// A modal information box with one OK button.
void ShowInformation(QWidget *parent, const QString &title, const QString &text);

// An estimate that could not be written to path, and why; what was there stays.
void ShowEstimateNotSaved(QWidget *parent, const QString &path, const QString &why);

// The notice for a value the program cannot take: a field that is not a
// number, or a coefficient that gives no price. The caller then moves the
// focus to the field, where there is one.
void ShowInputErrorNotice(QWidget *parent, const QString &message);

// The answers to «Сохранить изменения в смете «name»?».
enum class UnsavedChangesAnswer { Save, Discard, Cancel };

// Asks whether to save the job's changes before they would be lost.
UnsavedChangesAnswer AskToSaveChanges(QWidget *parent, const QString &name);
