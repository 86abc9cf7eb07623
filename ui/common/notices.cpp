/*
 * Shows the program's modal message boxes. The notices all go through ShowInformation, which
 * returns once the box is closed, so a caller can move the focus afterwards. AskToSaveChanges
 * builds its own box, as it needs three worded buttons and an answer.
 */
#include "notices.h"

#include "texts.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

void ShowInformation(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void ShowInputErrorNotice(QWidget *parent, const QString &message)
{
    ShowInformation(parent, Texts::NoticeTitle, message);
}

UnsavedChangesAnswer AskToSaveChanges(QWidget *parent, const QString &name)
{
    QMessageBox box(QMessageBox::Question, Texts::ProgramName,
                    QStringLiteral("Сохранить изменения в смете «%1»?").arg(name), QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("unsavedChanges"));
    QPushButton *save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape and closing the box count as Cancel, while Enter takes the default, Save; discarding
    // the changes needs a deliberate choice.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedChangesAnswer::Save;
    if (box.clickedButton() == discard)
        return UnsavedChangesAnswer::Discard;
    // Whatever is neither Save nor Discard ends as Cancel, so an unexpected way out of the box
    // never passes for consent to lose the changes.
    return UnsavedChangesAnswer::Cancel;
}

void ShowEstimateNotSaved(QWidget *parent, const QString &path, const QString &why)
{
    ShowInformation(parent, Texts::NoticeTitle,
                    QStringLiteral("Не удалось сохранить смету в файл %1\n(%2).\n"
                                   "Файл, который там был, оставлен без изменений.")
                        .arg(QDir::toNativeSeparators(path), why));
}
