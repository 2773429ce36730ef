/*
 * Sizes the window's list, tab and lines areas by how far the window exceeds its design size, so a
 * smaller window keeps the design sizes; the totals sit 930 above the bottom.
 */
#include "ledger/GeneralLayout.h"

GeneralLayout generalLayout(double windowWidth, double windowHeight)
{
    const double dw = windowWidth > GeneralDesignWidth ? windowWidth - GeneralDesignWidth : 0;
    const double dh = windowHeight > GeneralDesignHeight ? windowHeight - GeneralDesignHeight : 0;
    GeneralLayout l;
    l.listWidth = dw + 4695;
    l.tabWidth = dw + 9585;
    l.tabHeight = dh + 6015;
    l.linesHeight = dh + 2445;
    l.listHeight = dh + 5385;
    l.totalsTop = windowHeight - 930;
    return l;
}
