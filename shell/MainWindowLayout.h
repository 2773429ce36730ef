#pragma once

#include <array>

// Where the main window's picture area places its controls, in twips, for an outer window
// size of `width` x `height` twips and the cost-center and receivables options. A hidden
// button keeps its place: `buttonMoved` is false for a button the layout leaves where it is.
struct MainWindowLayout {
    double buttonLeft = 0;
    std::array<double, 8> buttonTop{};
    std::array<bool, 8> buttonMoved{};
    double imgChurchLeft = 0;
    double imgChurchTop = 0;
    double lblChurchAddressLeft = 0;
    double markPanelLeft = 0;
    double passwordLeft = 0;
    double passwordTop = 0;
    double churchNamePanelWidth = 0;
    double bottomPanelWidth = 0;
    double bottomPanelTop = 0;
    double rightNoticesLeft = 0;
    double pictureMainHeight = 0;
};

MainWindowLayout computeMainWindowLayout(double width, double height, bool costCenter, bool receivable);
