// The pending family: the names of host services not built yet (native
// memory, the serial port, files and record files, MIDI, the timer, the
// mouse trap, native calls, OLE). Each is bound as the fixed orders say,
// to a handler that knows nothing; the family that builds a name brings
// its own row, which stands in for the row here.
#include <iterator>

#include "kernel/prims/families.h"
#include "kernel/raise.h"

void primNotYet() { raiseError(ERR_DONT_KNOW_HOW); }

namespace {

const PrimitiveRow kRows[] = {
    // Native memory
    {"malloc", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"memcpy", 3, PK_ORDINARY, primNotYet, nullptr, 0},
    {"memset", 3, PK_ORDINARY, primNotYet, nullptr, 0},
    {"replacchars", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"removelf", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"free", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"sym", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"offset", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"type", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"hash", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"dd", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"ed", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"dl", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"el", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"dw", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"ew", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"db", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"eb", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"ds", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"es", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"esl", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"strlen", 1, PK_ORDINARY, primNotYet, nullptr, 0},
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
    // Files and source loading
    {"filesize", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"filetomemory", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"filetoglobal", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"memorytofile", 3, PK_ORDINARY, primNotYet, nullptr, 0},
    {"savestring", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"fload", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"encodefile", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    // Start arguments, windows and native calls
    {"setmainargs", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"getmainargs", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"getmaininstance", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"setmessagewindow", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"geturl", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"dllprim", 4, PK_ORDINARY, primNotYet, nullptr, 0},
    {"wndproc1addr", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    // Files read a piece at a time
    {"openfiler", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"openmemoryr", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"fileread", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"closefile", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    // Sleeping and MIDI
    {"sleep", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"midiopen", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"midiclose", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"setmidievent", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"midievent", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"midibuffer", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"mididev", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    // Callback entries
    {"setcallback", 3, PK_ORDINARY, primNotYet, nullptr, 0},
    // Record files
    {"openwritehandle", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"openwritefile", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"openfilew", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"openrecord", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"writeitem", 3, PK_ORDINARY, primNotYet, nullptr, 0},
    {"writeitemstring", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"writeitemkey", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"appenditemdata", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"closeRecord", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"closewrite", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"openreadhandle", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"openreadfile", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"openfilemap", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"closeread", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {"keystring", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"keydata", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"&key", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"recordkey", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"recorddata", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"recordlength", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"&recorddata", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"copyrecorddata", 3, PK_ORDINARY, primNotYet, nullptr, 0},
    // Native memory: the character at an address
    {"charsize", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"chartype", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    // OLE
    {"oleprim", 3, PK_ORDINARY, primNotYet, nullptr, 0},
    {"unicode", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"esw", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"euid", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"duid", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"getobjectcall", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"oletrace", 1, PK_ORDINARY, primNotYet, nullptr, 0},
};

}  // namespace

const PrimitiveTable pendingPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
