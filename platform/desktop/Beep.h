#pragma once
// The system beep by the original platform's sound value (0x40 asterisk, 0x30 exclamation,
// 0x10 hand, 0x20 question, 0 default): here the X display's bell.

#include <functional>

bool MessageBeep(unsigned type);

// Tests watch the beeps: observer is called with each value before the bell rings.
void SetBeepObserver(std::function<void(unsigned)> observer);
