// The pointer position on Windows: the cursor in screen pixels.
#include "host/platform/pointer.h"

#include <windows.h>

void pointerPosition(int32_t* x, int32_t* y) {
  POINT at{0, 0};
  if (!GetCursorPos(&at)) at = POINT{0, 0};
  *x = at.x;
  *y = at.y;
}

void closePointerDisplay() {}
