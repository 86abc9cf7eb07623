#include "program_style.h"

#include "icons/velonara_icon.h"
#include "look.h"
#include "wrap_check_box.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <array>
#include <iterator>
#include <optional>
#include <qdrawutil.h>

namespace {

// Two chevrons pointing where the hidden items are, painted only when the
// button that shows them appears: rotated by 0° for a horizontal bar, 180°
// for one right to left, 90° (down) for a vertical one.
class ExtensionArrows : public QIconEngine
{
public:
    ExtensionArrows(qreal angle, const QColor &color) : m_angle(angle), m_color(color) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const qreal unit = qMin(rect.width(), rect.height()) / 16.0;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(QRectF(rect).center());
        painter->rotate(m_angle);
        painter->scale(unit, unit);
        QPainterPath chevrons;
        for (const qreal x : {-4.0, 0.5}) {
            chevrons.moveTo(x, -3.5);
            chevrons.lineTo(x + 3.5, 0);
            chevrons.lineTo(x, 3.5);
        }
        painter->setPen(QPen(m_color, 1.5));
        painter->drawPath(chevrons);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        painter.end();
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QIconEngine *clone() const override { return new ExtensionArrows(m_angle, m_color); }

private:
    qreal m_angle;
    QColor m_color;
};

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

// The room Fusion leaves above a group box frame (its groupBoxTopMargin).
constexpr int GroupBoxTopMargin = 3;

// Fusion's group box frame, drawn as its picture shows it (a line of grey a
// fifth opaque with softened corners, a fainter line inside it, a faint
// shade within, one transparent pixel left and above), without reading it.
void drawGroupBoxFrame(QPainter *painter, const QRect &frame)
{
    const QColor line(0x75, 0x75, 0x75, 0x32);
    const QColor cornerInside(0x5a, 0x5a, 0x5a, 0x1f);
    const QColor cornerOutside(0x27, 0x27, 0x27, 0x0d);
    const QColor nextToCorner(0x60, 0x60, 0x60, 0x37);
    const QColor nearCorner(0x6c, 0x6c, 0x6c, 0x34);
    const QColor inner(0, 0, 0, 0x07);
    const QColor shade(0, 0, 0, 0x03);
    const int left = frame.left() + 1;
    const int top = frame.top() + 1;
    const int right = frame.right();
    const int bottom = frame.bottom();
    const auto span = [painter](int x1, int y1, int x2, int y2, const QColor &color) {
        painter->fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), color);
    };
    span(left + 2, top + 2, right - 2, bottom - 2, shade);
    span(left + 2, top + 1, right - 2, top + 1, inner);
    span(left + 2, bottom - 1, right - 2, bottom - 1, inner);
    span(left + 1, top + 2, left + 1, bottom - 2, inner);
    span(right - 1, top + 2, right - 1, bottom - 2, inner);
    span(left + 3, top, right - 3, top, line);
    span(left + 3, bottom, right - 3, bottom, line);
    span(left, top + 3, left, bottom - 3, line);
    span(right, top + 3, right, bottom - 3, line);
    for (const auto &[x, y, dx, dy] : {std::array{left, top, 1, 1}, std::array{right, top, -1, 1},
                                       std::array{left, bottom, 1, -1}, std::array{right, bottom, -1, -1}}) {
        span(x, y, x, y, cornerOutside);
        span(x + dx, y + dy, x + dx, y + dy, cornerInside);
        for (const auto &[px, py] : {std::array{x + dx, y}, std::array{x, y + dy}})
            span(px, py, px, py, nextToCorner);
        for (const auto &[px, py] : {std::array{x + 2 * dx, y}, std::array{x, y + 2 * dy}})
            span(px, py, px, py, nearCorner);
    }
}

// The same, as a picture with a border of FrameBorder pixels around one
// pixel of shade, for qDrawBorderPixmap as Fusion draws its own.
constexpr int FrameBorder = 6;

QPixmap groupBoxFramePicture()
{
    constexpr int side = 2 * FrameBorder + 1;
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawGroupBoxFrame(&painter, picture.rect());
    painter.end();
    return QPixmap::fromImage(picture);
}

// A titled frame's option as Fusion should see it, for a frame the program
// designs: its title's font metrics (for the title's place and the frame's
// top) and colour. Nothing for any other control.
std::optional<QStyleOptionGroupBox> titledOption(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                                 const QWidget *widget)
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    const QColor designed = control == QStyle::CC_GroupBox && box ? TitleColorOf(widget) : QColor();
    if (!designed.isValid())
        return std::nullopt;
    QStyleOptionGroupBox titled = *box;
    titled.fontMetrics = QFontMetrics(FrameTitleFont());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        titled.palette.setColor(group, QPalette::WindowText,
                                ReadableOn(designed, box->palette.color(group, QPalette::Window)));
    return titled;
}

} // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(fusion()), m_groupBoxFrame(groupBoxFramePicture())
{
}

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
    const bool rightToLeft =
        (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    const qreal angle = icon == SP_ToolBarVerticalExtensionButton ? 90 : rightToLeft ? 180 : 0;
    return QIcon(new ExtensionArrows(angle, palette.color(QPalette::Active, QPalette::ButtonText)));
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (element != PE_FrameGroupBox)
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    // Where Fusion draws it: below the title row, if the box has one.
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    int top = GroupBoxTopMargin;
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    const QMargins border(FrameBorder, FrameBorder, FrameBorder, FrameBorder);
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), border, m_groupBoxFrame);
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                      const QWidget *widget) const
{
    const std::optional<QStyleOptionGroupBox> titled = titledOption(control, option, widget);
    if (!titled)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    painter->save();
    painter->setFont(FrameTitleFont());
    QProxyStyle::drawComplexControl(control, &*titled, painter, widget);
    painter->restore();
}

QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                   const QWidget *widget) const
{
    const std::optional<QStyleOptionGroupBox> titled = titledOption(control, option, widget);
    if (!titled)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    return QProxyStyle::subControlRect(control, &*titled, subControl, widget);
}

namespace {

QIcon programIcon()
{
    QImage icon(VelonaraIconPixels, VelonaraIconSide, VelonaraIconSide, VelonaraIconSide, QImage::Format_Indexed8);
    icon.setColorTable({std::begin(VelonaraIconColors), std::end(VelonaraIconColors)});
    return QIcon(QPixmap::fromImage(icon));
}

} // namespace

void ApplyLook(QApplication &app)
{
    app.setStyle(new ProgramStyle);
    app.setFont(ControlFont());
    app.setWindowIcon(programIcon());
}
