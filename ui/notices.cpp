/*
 * Shows message boxes that block the caller until closed; input errors use the same box under a
 * shared title.
 */
#include "notices.h"

#include "texts.h"

#include <QMessageBox>

void ShowInformation(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void ShowInputErrorNotice(QWidget *parent, const QString &message)
{
    ShowInformation(parent, Texts::NoticeTitle, message);
}
