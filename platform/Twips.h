#pragma once

#include <QtGlobal>

// Layout sizes are given in twips; on screen 15 twips make one pixel.
inline constexpr double TwipsPerPixel = 15.0;

inline int twipsToPixels(double twips)
{
    return qRound(twips / TwipsPerPixel);
}

inline double pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}
