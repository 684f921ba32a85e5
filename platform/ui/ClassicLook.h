#pragma once
// The look of the original platform's classic scheme for every window of the program.

#include <QPalette>

// The system colours of the classic scheme, in Qt's palette roles (see Colors.h).
QPalette classicPalette();

// Makes Qt's classic "Windows" style and the classic palette the application's; the controls
// that draw themselves keep doing so, in these colours.
void UseClassicLook();
