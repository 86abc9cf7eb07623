#include "look.h"

#include "icons/velonara.xpm"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QStyleFactory>
#include <QWidget>

namespace {

QFont sansFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold); // set explicitly, so children do not inherit a frame's bold
    return font;
}

} // namespace

QFont ControlFont()
{
    return sansFont(8.25, false);
}

QFont FrameTitleFont()
{
    return sansFont(8.25, true);
}

QFont ResultFont()
{
    return sansFont(9.75, true);
}

void ApplyLook(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(ControlFont());
    app.setWindowIcon(QIcon(QPixmap(velonara_xpm)));
}

void UseLook(QWidget *control, const QFont &font, const QColor &textColor)
{
    control->setFont(font);
    QPalette palette = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, textColor);
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    control->setPalette(palette);
}

void UsePlainLook(QWidget *control)
{
    UseLook(control, ControlFont(), QApplication::palette().color(QPalette::Active, QPalette::WindowText));
}
