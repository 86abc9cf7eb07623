/*
 * Lets the user edit the inflation coefficient and hands an accepted value to the store. The
 * constructor fills the field from the store, and apply() asks in turn whether the text is a
 * number, whether that number is usable and whether it could be saved. A failed step shows a
 * notice, puts the focus back in the field and leaves the dialog open. The dialog is accepted only
 * after a successful save, which the caller reads from exec().
 */
#include "coefficient_dialog.h"

#include "coefficient_store.h"
#include "controls.h"
#include "estimate_rules.h"
#include "look.h"
#include "notices.h"
#include "numeric_text.h"
#include "texts.h"
#include "twips.h"
#include "window_placement.h"

#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CoefficientDialog::CoefficientDialog(CoefficientStore &store, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_store(store)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::CoefficientTitle);
    setFixedSize(TwipsToPixels(3240), TwipsToPixels(1725));

    QGroupBox *frame = MakeFrame(this, "Frame1", TwipsRect(120, 120, 3015, 1455));
    m_value = MakeTextBox(frame, "txt_K_inf", QStringLiteral("0"), TwipsRect(120, 240, 735, 285));
    m_value->setAlignment(Qt::AlignCenter);
    m_value->setToolTip(Texts::LeaveEmptyTip);
    LabelControl(MakeFittedLabel(frame, "Label1", Texts::CoefficientTitle, TwipsPoint(960, 280)), m_value);
    QPushButton *apply = MakeButton(frame, "cmd_K_inf", Texts::Apply, TwipsRect(840, 840, 1215, 375));
    connect(apply, &QPushButton::clicked, this, &CoefficientDialog::apply);
    setTabOrder(m_value, apply);

    m_value->setText(DoubleToText(m_store.K_inf()));
    m_value->setFocus();
    UseWindowFont(this);
    CentreOnScreen(this);
}

void CoefficientDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would close on Esc and press a button on Enter.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CoefficientDialog::apply()
{
    const QString text = m_value->text();
    // Comes before TextToDouble(), so that only text already known to be a number is converted.
    if (!IsNumericText(text)) {
        ShowInputErrorNotice(this, InputErrorMessage(FieldLabel(InputField::Coefficient)));
        m_value->setFocus();
        return;
    }
    // A number that gives no sensible price is refused before it reaches
    // the file, where every start would load it again.
    if (!IsUsableCoefficient(TextToDouble(text))) {
        ShowInputErrorNotice(this, CoefficientErrorMessage(TrimSpaces(text)));
        m_value->setFocus();
        return;
    }
    // The store gets the text as typed, not the converted number, and gives the reason for a
    // failure in why.
    QString why;
    if (!m_store.Save_K_inf(text, &why)) {
        // Path and reason go into one arg() call: in two calls, a "%2" inside the path would be
        // taken for a placeholder.
        ShowInformation(this, Texts::NoticeTitle,
                        QStringLiteral("Не удалось сохранить коэффициент инфляции в файл %1\n(%2).\n"
                                       "Прежнее значение оставлено без изменений.")
                            .arg(QDir::toNativeSeparators(m_store.savePath()), why));
        m_value->setFocus();
        return;
    }
    accept();
}
