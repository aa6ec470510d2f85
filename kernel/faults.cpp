// Fault injection for test builds: the counters behind faultDue.
#include "kernel/faults.h"

#ifdef LOGO_FAULT_INJECT

namespace {

// The armed kind, or kFaultKinds for Node and block allocations together.
int armedKind = kFaultKinds;
uint32_t countdown = 0;
bool failOnward = false;
bool fired = false;
uint32_t counts[kFaultKinds];

void arm(int kind, uint32_t n, bool onward) {
  armedKind = kind;
  countdown = n;
  failOnward = onward && n != 0;
  fired = false;
  for (uint32_t& c : counts) c = 0;
}

}  // namespace

void (*onFault)(FaultKind kind) = nullptr;

bool faultDue(FaultKind kind) {
  // Counting comes before the check of the armed kind, so faultCount also covers kinds that are
  // not armed.
  ++counts[kind];
  bool mine = armedKind == kind || (armedKind == kFaultKinds && (kind == FAULT_NODE || kind == FAULT_BLOCK));
  if (!mine) return false;
  if (fired && failOnward) return true;
  // With n = 3 two matching calls return false and the third fails. The countdown then rests at 0
  // and is not decremented again, so a single failure is not repeated.
  if (countdown == 0 || --countdown != 0) return false;
  fired = true;
  // Since fired is already set, faultFired() is true inside the callback.
  if (onFault != nullptr) onFault(kind);
  return true;
}

void failNth(FaultKind kind, uint32_t n, bool onward) { arm(kind, n, onward); }

void failAllocationAfter(uint32_t allocations) { arm(kFaultKinds, allocations, false); }

uint32_t faultCount(FaultKind kind) { return counts[kind]; }

bool faultFired() { return fired; }

#endif
