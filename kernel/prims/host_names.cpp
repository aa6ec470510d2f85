// The host's names: the primitives the kernel binds in its own fixed order
// whose handlers live in the host (the console channel, the serial port,
// native memory). Each is bound in its place to a handler that knows
// nothing; a host family's row for the name stands in for the row here, so
// a kernel without its host (the core library alone) still binds every
// name, and answers "I don't know how to".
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
    // The console channel
    {".tcpinit", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {".debug", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {"sendl", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {"send", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    // Serial port
    {".serialinit", 2, PK_ORDINARY, primNotYet, nullptr, 0},
    {".setbaud", 3, PK_ORDINARY, primNotYet, nullptr, 0},
    {".rtsenable", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {".recc", 0, PK_ORDINARY, primNotYet, nullptr, 0},
    {".send", 1, PK_ORDINARY, primNotYet, nullptr, 0},
    {".clearcom", 0, PK_ORDINARY, primNotYet, nullptr, 0},
};

}  // namespace

const PrimitiveTable hostNamePrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
