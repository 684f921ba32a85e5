#pragma once
// A page control is a QTabWidget; this gives it the original platform's page placement.

class QTabWidget;

// Pages sit 4 px in from the left, right and bottom edges and 24 px below the top edge, as the
// original platform places a tab sheet under one row of tabs; Qt's styles put them at (2, 25).
// Changes tabs' own style only, not that of its pages.
void usePageControlMetrics(QTabWidget* tabs);
