#pragma once

// Sizes of the stretchable controls the general-ledger window places itself (those of the
// Journal and Monthly tabs; the other tabs lay theirs out), for a window size, in twips. The
// controls keep their design places; only the tab control, the grids and the tops of the totals
// rows follow the window, and never below their design sizes.
struct GeneralLayout {
    double tabWidth = 0;    // SSTab1
    double tabHeight = 0;   // SSTab1
    double listWidth = 0;   // DBGrid2 and DBGrid5
    double listHeight = 0;  // DBGrid2 and DBGrid5
    double linesHeight = 0; // DBGrid1 and DBGrid4
    double totalsTop = 0;   // lblTotal(0..2) and lblTotalMonth(0..2)
};

// The design size of the window, its smallest layout.
inline constexpr double GeneralDesignWidth = 9660;
inline constexpr double GeneralDesignHeight = 6570;
// How much the design window's outer size exceeds its client area (borders and caption); the
// window adds it to its client size to get the size the rules speak of.
inline constexpr double GeneralFrameWidth = 45;
inline constexpr double GeneralFrameHeight = 555;

GeneralLayout generalLayout(double windowWidth, double windowHeight);
