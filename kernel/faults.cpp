// Fault injection for test builds: the counters behind faultDue.
#include "kernel/faults.h"

#ifdef LOGO_FAULT_INJECT

namespace {

// The armed kind, or kFaultKinds for Node and block allocations together.
int armedKind = kFaultKinds;
uint32_t countdown = 0;
bool fired = false;
uint32_t counts[kFaultKinds];

void arm(int kind, uint32_t n) {
  armedKind = kind;
  countdown = n;
  fired = false;
  for (uint32_t& c : counts) c = 0;
}

}  // namespace

void (*onFault)(FaultKind kind) = nullptr;

bool faultDue(FaultKind kind) {
  ++counts[kind];
  if (countdown == 0) return false;
  bool mine = armedKind == kind || (armedKind == kFaultKinds && (kind == FAULT_NODE || kind == FAULT_BLOCK));
  if (!mine || --countdown != 0) return false;
  fired = true;
  if (onFault != nullptr) onFault(kind);
  return true;
}

void failNth(FaultKind kind, uint32_t n) { arm(kind, n); }

void failAllocationAfter(uint32_t allocations) { arm(kFaultKinds, allocations); }

uint32_t faultCount(FaultKind kind) { return counts[kind]; }

bool faultFired() { return fired; }

#endif
