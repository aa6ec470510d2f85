// The pointer (mouse cursor) position of the default X11 display.
#pragma once

#include <cstdint>

// The position in root-window pixels; x = 0, y = 0 when DISPLAY is not set,
// the display cannot be reached or the connection was lost. Call from one
// thread only (the mouse-trap thread): the connection is that thread's.
void pointerPosition(int32_t* x, int32_t* y);
// Closes the connection (when the thread that used it ends).
void closePointerDisplay();
