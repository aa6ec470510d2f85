// The pointer position through Xlib. The display is opened on first use
// and once more after each second without one; a lost connection must
// not end the process, so the library's exit on I/O errors is replaced.
#include "host/platform/pointer.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "host/platform/ticks.h"

namespace {

Display* display = nullptr;
// Set by the I/O error handler: the connection is dead and may not be
// used again, not even to close it cleanly.
bool displayLost = false;
// A lost display stays allocated (Xlib cannot free it safely any more)
// and reachable; volatile, so that the compiler keeps a store that
// nothing reads.
Display* volatile abandoned = nullptr;
uint32_t lastAttempt = 0;
bool attempted = false;

constexpr uint32_t kRetryMs = 1000;

void keepRunning(Display*, void*) { displayLost = true; }
// The library's own handler prints and ends the process; this one only
// lets the exit handler above take note.
int ignoreIoError(Display*) { return 0; }

void tryOpenDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return;
  uint32_t now = monotonicMilliseconds();
  if (attempted && now - lastAttempt < kRetryMs) return;
  attempted = true;
  lastAttempt = now;
  XSetIOErrorHandler(ignoreIoError);
  display = XOpenDisplay(nullptr);
  if (display != nullptr) XSetIOErrorExitHandler(display, keepRunning, nullptr);
}

}  // namespace

void pointerPosition(int32_t* x, int32_t* y) {
  *x = 0;
  *y = 0;
  if (displayLost) {
    abandoned = display;
    display = nullptr;
    displayLost = false;
  }
  if (display == nullptr) tryOpenDisplay();
  if (display == nullptr) return;
  Window root, child;
  int rootX = 0, rootY = 0, winX, winY;
  unsigned int mask;
  if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY,
                    &mask) &&
      !displayLost) {
    *x = rootX;
    *y = rootY;
  }
}

void closePointerDisplay() {
  if (display != nullptr && !displayLost) XCloseDisplay(display);
  display = nullptr;
  displayLost = false;
  attempted = false;
}
