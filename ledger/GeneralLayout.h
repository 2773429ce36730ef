#pragma once

// The design size of the window, its smallest layout.
inline constexpr double GeneralDesignWidth = 9660;
inline constexpr double GeneralDesignHeight = 6570;
// How much the design window's outer size exceeds its client area (borders and caption); the
// window adds it to its client size to get the size the rules speak of.
inline constexpr double GeneralFrameWidth = 45;
inline constexpr double GeneralFrameHeight = 555;
