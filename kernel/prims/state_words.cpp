// The special forms: names whose binding is a state of the evaluator rather
// than a handler. Each row names the state the form becomes; the states
// themselves are the evaluator's (kernel/eval/control.cpp and its
// neighbours).
#include <iterator>

#include "kernel/eval/states.h"
#include "kernel/prims/families.h"

namespace {

// Binds each special form through registerSpecial, which stores the state number itself as the
// data word of a T_SPECIAL binding, so no handler table is involved: "ifelse" gets 3 inputs and
// S_IfElse. Both routine pointers must stay null and the state must satisfy isSpecialFormState, or
// rowFault ends the process. Two names may share a state, as "output" and "op" do. Row order here
// has no effect, since kernelPrimitiveOrder decides it, but a new row also needs its name in a
// registration order, or finishPrimitiveRegistration aborts.
const PrimitiveRow kRows[] = {
    {"(", 0, PK_SPECIAL, nullptr, nullptr, S_OpenParen},
    {")", 0, PK_SPECIAL, nullptr, nullptr, S_CloseParen},
    {"goto", 2, PK_SPECIAL, nullptr, nullptr, S_Goto},
    {"pause", 0, PK_SPECIAL, nullptr, nullptr, S_Pause},
    {"co", 0, PK_SPECIAL, nullptr, nullptr, S_Co},
    {"repeat", 2, PK_SPECIAL, nullptr, nullptr, S_Repeat},
    {"run", 1, PK_SPECIAL, nullptr, nullptr, S_Run},
    {"if", 2, PK_SPECIAL, nullptr, nullptr, S_If},
    {"ifelse", 3, PK_SPECIAL, nullptr, nullptr, S_IfElse},
    {"stop", 0, PK_SPECIAL, nullptr, nullptr, S_Stop},
    {"output", 1, PK_SPECIAL, nullptr, nullptr, S_Output},
    {"op", 1, PK_SPECIAL, nullptr, nullptr, S_Output},
    {"let", 1, PK_SPECIAL, nullptr, nullptr, S_Let},
    {"dispatch", 2, PK_SPECIAL, nullptr, nullptr, S_Dispatch},
    {"selectq", 2, PK_SPECIAL, nullptr, nullptr, S_Selectq},
    {"ask", 2, PK_SPECIAL, nullptr, nullptr, S_Ask},
    {".ask", 2, PK_SPECIAL, nullptr, nullptr, S_Ask},
    {"carefully", 2, PK_SPECIAL, nullptr, nullptr, S_Carefully},
    {"loop", 1, PK_SPECIAL, nullptr, nullptr, S_Loop},
    {"dotimes", 2, PK_SPECIAL, nullptr, nullptr, S_Dotimes},
    {"dolist", 2, PK_SPECIAL, nullptr, nullptr, S_Dolist},
    {"waituntil", 1, PK_SPECIAL, nullptr, nullptr, S_WaitUntil},
    {"lock", 1, PK_SPECIAL, nullptr, nullptr, S_Lock},
    {"unlock", 1, PK_SPECIAL, nullptr, nullptr, S_Unlock},
    {"askl", 2, PK_SPECIAL, nullptr, nullptr, S_Askl},
    {".prim", 1, PK_SPECIAL, nullptr, nullptr, S_DotPrim},
    {"unwind-protect", 2, PK_SPECIAL, nullptr, nullptr, S_UnwindProtect},
    {"core-core", 2, PK_SPECIAL, nullptr, nullptr, S_CoreCore},
};

}  // namespace

// The count follows the array, so gather reaches added rows; gatheredRows keeps pointers into
// kRows, which must therefore outlive registration.
const PrimitiveTable specialFormPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
