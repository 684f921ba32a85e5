#pragma once
// The classic 3-D edge of panels, status panels, fixed grid cells and flat buttons.

class QColor;
class QPainter;
class QRect;

// Top and left edges in one colour, bottom and right in the other, width pixels deep; shrinks r.
void frame3D(QPainter& p, QRect& r, const QColor& topLeft, const QColor& bottomRight,
             int width = 1);
