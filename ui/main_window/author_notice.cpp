/*
 * Recognises the hidden mouse gesture on the main window and shows the author message that answers
 * it.
 */
#include "author_notice.h"

#include "notices.h"

bool IsAuthorGesture(const SurfacePress &press)
{
    // Other modifiers, such as Meta or the keypad flag, are masked out and cannot spoil the exact
    // match.
    const Qt::KeyboardModifiers keys = press.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const float widthTenth = float(press.windowWidth) / 10.0f;
    const float heightTenth = float(press.windowHeight) / 10.0f;
    return float(press.x) < widthTenth && float(press.y) < heightTenth && press.button == Qt::RightButton
           && press.buttons == Qt::RightButton && keys == (Qt::ShiftModifier | Qt::ControlModifier);
}

void ShowAuthorNotice(QWidget *parent)
{
    ShowInformation(parent, QStringLiteral("О программе !!!"), QStringLiteral("Автор программы 'Велонара'\nТальмирон"));
}
