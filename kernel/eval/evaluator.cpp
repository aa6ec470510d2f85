// The evaluation loop: registers, dispatch on state numbers, the token
// states, input collection, invocation and the switch point.
#include "kernel/eval/evaluator.h"

void evaluate(int) {}

void printErrorText() {}
