/*
 * Places the picture area's controls from the outer window size in twips and the two options. Past
 * 9660 twips of width, half the extra width shifts the fixed block right; for example, a width of
 * 10000 gives a = 170, so buttonLeft = 7070. Past 7544 twips of height, half the extra height goes
 * above the buttons, image and password, and all of it goes to the picture area and the bottom
 * panel.
 */
#include "shell/MainWindowLayout.h"

#include <cmath>

MainWindowLayout computeMainWindowLayout(double width, double height, bool costCenter, bool receivable)
{
    MainWindowLayout l;
    // Rounding halves to the even neighbour, as the layout has always done.
    const double a = width <= 9660 ? 0 : std::nearbyint((width - 9660) / 2);
    const double g = height <= 7544 ? 1 : std::nearbyint(height - 7544);
    const double u = g / 2;

    l.buttonLeft = a + 6900;
    l.imgChurchLeft = a + 420;
    l.lblChurchAddressLeft = a + 2700;
    l.markPanelLeft = a + 3090;
    l.passwordLeft = a + 2100;
    l.churchNamePanelWidth = width - 465;
    l.bottomPanelWidth = width - 465;
    l.rightNoticesLeft = width - 3420;
    l.pictureMainHeight = g + 6405;
    l.bottomPanelTop = g + 5460;

    l.buttonMoved.fill(true);
    // Without cost centers, button 0 takes button 1's slot and button 1 keeps its place;
    // receivables do the same for buttons 6 and 7.
    if (costCenter) {
        l.buttonTop[0] = u + 1020;
        l.buttonTop[1] = u + 1545;
    } else {
        l.buttonTop[0] = u + 1545;
        l.buttonMoved[1] = false;
    }
    for (int j = 2; j <= 5; ++j)
        l.buttonTop[j] = u + 1020 + 520 * j;
    if (receivable) {
        l.buttonTop[6] = u + 4140;
        l.buttonTop[7] = u + 4665;
    } else {
        l.buttonTop[7] = u + 4140;
        l.buttonMoved[6] = false;
    }
    l.imgChurchTop = u + 1260;
    l.passwordTop = u + 1860;
    return l;
}
