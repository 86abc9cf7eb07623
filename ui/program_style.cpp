#include "program_style.h"

#include "wrap_check_box.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

namespace {

// Two chevrons pointing where the hidden items are: right (left in a
// right-to-left layout) for a horizontal bar, down for a vertical one.
QIcon extensionArrows(qreal angle, const QColor &color)
{
    constexpr int side = 16; // the small icon size of the style
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(angle);
    QPainterPath chevrons;
    for (const qreal x : {-4.0, 0.5}) {
        chevrons.moveTo(x, -3.5);
        chevrons.lineTo(x + 3.5, 0);
        chevrons.lineTo(x, 3.5);
    }
    painter.setPen(QPen(color, 1.5));
    painter.drawPath(chevrons);
    painter.end();
    return QIcon(pixmap);
}

// QApplication makes its default style as it starts; where that is Fusion
// already, the program's style is built over it, not over a second one.
QStyle *fusion()
{
    const QString name = QStringLiteral("Fusion");
    QStyle *current = QApplication::style();
    if (current && current->name().compare(name, Qt::CaseInsensitive) == 0)
        return current;
    return QStyleFactory::create(name);
}

// The picture Fusion draws group box frames with, and the room it leaves
// above a frame (its groupBoxTopMargin).
const QString GroupBoxFramePicture = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
constexpr int GroupBoxTopMargin = 3;
constexpr QMargins GroupBoxFrameBorder(6, 6, 6, 6);

QPixmap builtInPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false); // else every plugin is loaded to try it first
    return QPixmap::fromImage(reader.read());
}

} // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(fusion()), m_groupBoxFrame(builtInPng(GroupBoxFramePicture)) {}

QRect ProgramStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    if (element == SE_CheckBoxClickRect && qobject_cast<const WrapCheckBox *>(widget))
        return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    const QPalette palette = option ? option->palette : widget ? widget->palette() : QApplication::palette();
    const bool rightToLeft = (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    const qreal angle = icon == SP_ToolBarVerticalExtensionButton ? 90 : rightToLeft ? 180 : 0;
    return extensionArrows(angle, palette.color(QPalette::Active, QPalette::ButtonText));
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (element != PE_FrameGroupBox || m_groupBoxFrame.isNull())
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    // As Fusion draws it: below the title row, if the box has one.
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    int top = GroupBoxTopMargin;
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), GroupBoxFrameBorder, m_groupBoxFrame);
}
