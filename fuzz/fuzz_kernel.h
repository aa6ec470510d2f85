// What the fuzz targets share: a freshly built kernel for every input, with
// the primitives that act on the machine rather than on the kernel unbound,
// a clock that moves only when the kernel would sleep, and a step budget
// for whatever an input runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// States one input may run before it is cut off (see spendFuzzStep).
constexpr int64_t kFuzzStepBudget = 50000;

// Rebuilds every store of the kernel and unbinds the primitives below.
// Console output is dropped and no console line comes; a target that
// drives the console installs the host's channel itself afterwards.
void freshKernel();

// The kernel for one input of a target that only reads (the reader, the
// loader, the stream and record readers): rebuilt for one input in every
// `period`, and otherwise only its reader, registers and ValueStack put
// back, since a rebuild costs many times what such an input does. An
// input that fails only after others ran before it is run again alone
// (the fuzzer's own reproduction) against a rebuilt kernel.
void kernelForInput(uint32_t period);

// The primitives a fuzz input must not reach: those that take native
// addresses or call native code (they trust their inputs by design), and
// those that write files, change folders, sleep for real, or open
// devices, the network or the display.
extern const char* const kUnboundPrimitives[];

// The input as a text: a zero byte ends it, as it ends every text the
// kernel is given.
std::string inputText(const uint8_t* data, size_t size);

// Runs the text as the boot line of the first Process, then its prompt
// loop while the console gives lines, within the step budget. An input's
// ".quit" ends the run like the end of its console.
void runInstructions(const char* text);

// Calls the primitive bound to the name in "sys", its inputs pushed on the
// ValueStack first input first; false when it raised an error. Its output
// is left in reg_result, and the ValueStack is left empty (the targets
// that call primitives keep nothing else on it).
bool callBoundPrimitive(const char* name);
