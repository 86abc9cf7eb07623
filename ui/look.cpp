/*
 * Sets the program's fonts, style and text colours. UsePlainLook goes through UseLook, which
 * passes each colour through ReadableOn, and that lightens it by ContrastRatio until it can be
 * read on a dark background.
 */
#include "look.h"

#include "icons/velonara.xpm"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Relative luminance as the contrast rule defines it.
double luminance(const QColor &color)
{
    // Undoes the sRGB curve, which is linear near black, because luminance is a weighted sum of
    // linear light.
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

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

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // The lighter colour goes on top, so the order of arguments does not matter; equal colours
    // give 1 and black on white 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableOn(const QColor &text, const QColor &background)
{
    // On a light background the colour is returned as it is, without measuring its contrast.
    if (background.lightnessF() >= 0.5)
        return text;
    QColor shade = text.toHsl();
    // Only lightness changes, so the hue stays recognisable; the loop ends at white even if the
    // contrast is still too low.
    while (ContrastRatio(shade, background) < MinimumContrast && shade.lightness() < 255)
        shade.setHsl(shade.hslHue(), shade.hslSaturation(), std::min(255, shade.lightness() + 4));
    return shade.toRgb();
}

void ApplyLook(QApplication &app)
{
    // The application takes ownership of the style.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(ControlFont());
    app.setWindowIcon(QIcon(QPixmap(velonara_xpm)));
}

void UseLook(QWidget *control, const QFont &font, const QColor &textColor)
{
    control->setFont(font);
    QPalette palette = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, ReadableOn(textColor, palette.color(group, QPalette::Window)));
    // The disabled colour comes from the application, so a disabled control does not keep its own
    // colour.
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    control->setPalette(palette);
}

void UsePlainLook(QWidget *control)
{
    UseLook(control, ControlFont(), QApplication::palette().color(QPalette::Active, QPalette::WindowText));
}

void UseWindowFont(QWidget *window)
{
    // A font set on the window itself is what its controls inherit; the
    // desktop's fonts for labels, frames or the menu bar would win otherwise.
    window->setFont(ControlFont());
    // Finds only menus that exist by now, at any depth, so call this once the window's menus are
    // built.
    const auto menus = window->findChildren<QMenu *>();
    for (QMenu *menu : menus)
        menu->setFont(ControlFont());
}
