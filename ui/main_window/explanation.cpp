/*
 * Gives a control one text as both tooltip and accessible description, and wraps the tooltip when
 * it is shown. The event filter installed by SetExplanation() reads the control's current tooltip
 * at that moment, so a later text needs no new filter.
 */
#include "explanation.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace {

// Qt wraps only a rich-text tooltip; the control's own tooltip stays plain
// and only its picture on screen is made rich.
class WrappedToolTip : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *control = qobject_cast<QWidget *>(watched);
        // An empty tooltip is left to Qt's own handling.
        if (event->type() != QEvent::ToolTip || !control || control->toolTip().isEmpty())
            return false;
        // Escaping comes first; otherwise the added line breaks would be escaped too.
        const QString shown = QStringLiteral("<qt>")
                              + control->toolTip().toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))
                              + QStringLiteral("</qt>");
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), shown, control, QRect(),
                           control->toolTipDuration());
        return true;
    }
};

} // namespace

void SetExplanation(QWidget *control, const QString &text)
{
    control->setToolTip(text);
    control->setAccessibleDescription(text);
    // Repeated calls must not stack filters, so an existing child filter is kept.
    if (!control->findChild<WrappedToolTip *>(QString(), Qt::FindDirectChildrenOnly))
        control->installEventFilter(new WrappedToolTip(control));
}
