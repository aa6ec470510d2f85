// The pending family: the names of host services not built yet (the
// serial port, MIDI, the timer, the mouse trap, the OLE texts). Each is
// bound as the fixed orders say, to a handler that knows nothing; the
// family that builds a name brings its own row, which stands in for the
// row here.
#include <iterator>

#include "kernel/prims/families.h"
#include "kernel/raise.h"

void primNotYet() { raiseError(ERR_DONT_KNOW_HOW); }

namespace {

const PrimitiveRow kRows[] = {
    // Serial port
    {".serialinit", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {".setbaud", 3, PK_ORDINARY, primNotYet, nullptr, 0},
    {".rtsenable", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {".recc", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {".send", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {".clearcom", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    // Mouse trap and timer
    {"mousetrap", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"mousetrappos", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"mousetrappos?", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"timer", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"resett", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    // Sleeping and MIDI
    {"sleep", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"midiopen", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"midiclose", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"setmidievent", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"midievent", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"midibuffer", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"mididev", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    // OLE texts
    {"unicode", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"esw", 1, PK_ORDINARY, primNotYet, nullptr, 0},
};

}  // namespace

const PrimitiveTable pendingPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
