#include "look.h"

#include "window_font.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Relative luminance as the contrast rule defines it.
double luminance(const QColor &color)
{
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// The colour a control's text was designed in; none for the desktop's own.
constexpr char DesignedTextColor[] = "velonaraTextColor";
constexpr char DesignedTitleColor[] = "velonaraTitleColor";

void applyTextColors(QWidget *control)
{
    const QColor designed = control->property(DesignedTextColor).value<QColor>();
    const QPalette desktop = QApplication::palette(control);
    QPalette palette = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText,
                         designed.isValid() ? ReadableOn(designed, desktop.color(group, QPalette::Window))
                                            : desktop.color(group, QPalette::WindowText));
    }
    palette.setColor(QPalette::Disabled, QPalette::WindowText, desktop.color(QPalette::Disabled, QPalette::WindowText));
    if (palette != control->palette() || palette.resolveMask() != control->palette().resolveMask())
        control->setPalette(palette); // a change of palette comes back here: the second time nothing changes
}

// A desktop may switch between a light and a dark scheme while the program
// runs: the text colours are worked out again for the new background.
class ColorSchemeFollower : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange) && watched->isWidgetType())
            applyTextColors(static_cast<QWidget *>(watched));
        return false;
    }
};

QObject *colorSchemeFollower()
{
    static QPointer<QObject> follower;
    if (!follower)
        follower = new ColorSchemeFollower(qApp);
    return follower;
}

QFont sansFont(double pointSize, bool bold)
{
    QFont font;
    font.setFamilies(WindowFontFamilies());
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
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableOn(const QColor &text, const QColor &background)
{
    if (background.lightnessF() >= 0.5)
        return text;
    QColor shade = text.toHsl();
    while (ContrastRatio(shade, background) < MinimumContrast && shade.lightness() < 255)
        shade.setHsl(shade.hslHue(), shade.hslSaturation(), std::min(255, shade.lightness() + 4));
    return shade.toRgb();
}

void UseLook(QWidget *control, const QFont &font, const QColor &textColor)
{
    control->setFont(font);
    control->setProperty(DesignedTextColor, textColor);
    applyTextColors(control);
    control->installEventFilter(colorSchemeFollower());
}

void UseTitleLook(QGroupBox *frame, const QColor &titleColor)
{
    frame->setProperty(DesignedTitleColor, titleColor);
}

QColor TitleColorOf(const QWidget *frame)
{
    return frame ? frame->property(DesignedTitleColor).value<QColor>() : QColor();
}

void UsePlainLook(QWidget *control)
{
    UseLook(control, ControlFont(), QColor()); // the desktop's own text colour
}

void UseWindowFont(QWidget *window)
{
    // A font set on the window itself is what its controls inherit; the
    // desktop's fonts for labels, frames or the menu bar would win otherwise.
    window->setFont(ControlFont());
    const auto menus = window->findChildren<QMenu *>();
    for (QMenu *menu : menus)
        menu->setFont(ControlFont());
}
