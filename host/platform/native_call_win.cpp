// Native calls on Windows: not yet available in this build. Calls give 0
// and no callback entry can be made.
#include "host/platform/native_call.h"

intptr_t callNativeFunction(void*, const intptr_t*, int, bool) { return 0; }

void* makeNativeEntry(int, NativeEntryHandler, intptr_t) { return nullptr; }
