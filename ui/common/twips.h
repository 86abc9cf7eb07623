#pragma once

#include <QRect>
#include <QtMath>

// Window geometry is designed in twips; Qt lays out in logical pixels, which
// it scales itself on high-DPI screens. 15 twips make a pixel at 96 dpi.
inline constexpr double TwipsPerPixel = 15.0;

inline int TwipsToPixels(int twips)
{
    return qRound(twips / TwipsPerPixel);
}

inline int PixelsToTwips(double pixels)
{
    return qRound(pixels * TwipsPerPixel);
}

inline QPoint TwipsPoint(int left, int top)
{
    return {TwipsToPixels(left), TwipsToPixels(top)};
}

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}
