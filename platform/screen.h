#pragma once

// Logical units per inch for this run: the primary screen's vertical logical DPI, rounded; 96 when
// there is no screen (or no QGuiApplication). Read once at start-up; every chart geometry scales
// with it.
int ScreenLogicalUnitsPerInch();
