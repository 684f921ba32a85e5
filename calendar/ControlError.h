#pragma once
// Errors that arise where no handler can take them (a paint from the message loop).

#include <exception>

// Shows the error in the application's error box once the current event has been handled,
// so that no box opens in the middle of a paint.
void reportControlError(const std::exception& error);
