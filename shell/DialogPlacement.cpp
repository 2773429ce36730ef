/*
 * Works out where a drop-down dialog should stand, in twips, by adding offsets, the box, the
 * parent window and up to two containers, then clamps that point into a screen area given in
 * pixels.
 */
#include "shell/DialogPlacement.h"

#include "platform/Twips.h"

#include <algorithm>

QPointF anchoredPosition(QPointF parentTwips, QPointF boxTwips, int Y, int X, std::optional<QPointF> tabTwips,
                         std::optional<QPointF> frameTwips)
{
    // Example: Y=300, box top 510 and parent top 1500 give 2310 before any container is added.
    float top = float(Y) + float(boxTwips.y()) + float(parentTwips.y());
    float left = float(X) + float(boxTwips.x()) + float(parentTwips.x());
    if (tabTwips) {
        top += float(tabTwips->y());
        left += float(tabTwips->x());
        if (frameTwips) {
            top += float(frameTwips->y());
            left += float(frameTwips->x());
        }
    }
    return {left, top};
}

QPoint keepOnScreen(QPointF positionTwips, QSizeF sizeTwips, const QRect& availablePixels)
{
    const int width = twipsToPixels(sizeTwips.width());
    const int height = twipsToPixels(sizeTwips.height());
    const auto fit = [](int wanted, int size, int areaStart, int areaSize) {
        // Example: area start 0 and size 1000, window 200: a wanted 900 becomes 800 and a wanted
        // -50 becomes 0. A window of 1200 gives last -200, and max keeps it at 0.
        const int last = areaStart + areaSize - size;
        return std::max(areaStart, std::min(wanted, last));
    };
    return {fit(twipsToPixels(positionTwips.x()), width, availablePixels.left(), availablePixels.width()),
            fit(twipsToPixels(positionTwips.y()), height, availablePixels.top(), availablePixels.height())};
}
