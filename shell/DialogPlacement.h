#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <optional>

// Where a dialog that drops down from a box of its caller stands (the calendar and the
// calculator). Positions are in twips; the sum is done in single precision.
//
// top  = Y + the box's top  + the parent window's top,  then + the tab container's top,
//        then + the frame container's top;
// left = X + the box's left + the parent window's left, and the same for the containers.
// The containers' additions stop at the first one not given: without a tab container the
// frame container is not added either.
QPointF anchoredPosition(QPointF parentTwips, QPointF boxTwips, int Y, int X, std::optional<QPointF> tabTwips,
                         std::optional<QPointF> frameTwips);

// The top-left pixel of a window of `sizeTwips` whose wanted top-left is `positionTwips`, at
// 15 twips a pixel, moved the least needed to stay inside `availablePixels` (the screen's area
// that the desktop's panels leave free). A window larger than the area keeps to its left or top.
QPoint keepOnScreen(QPointF positionTwips, QSizeF sizeTwips, const QRect& availablePixels);
