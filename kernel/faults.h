// Fault injection for test builds (-DLOGO_FAULT_INJECT=ON): each kind of
// allocation the kernel can run out of calls faultDue at its one site, and
// a test makes the Nth one of a kind fail as if the store were exhausted.
// In other builds faultDue is a constant false and the sites compile to
// nothing.
#pragma once

#include <cstdint>

enum FaultKind : int {
  FAULT_NODE,        // a NodeTable entry (allocNode)
  FAULT_BLOCK,       // an arena block (allocBlock)
  FAULT_ENTRY,       // a property entry (insertEntry)
  FAULT_SYMBOL,      // a word's place in a symbol bucket (addSymbol)
  FAULT_OBJECT_KEY,  // an object key of the pool (takeObjectKey)
  kFaultKinds
};

#ifdef LOGO_FAULT_INJECT

// Counts one allocation of the kind; true when it is the one to fail.
bool faultDue(FaultKind kind);

// Makes the nth allocation of the kind from now fail (0: none), once or,
// `onward`, with every later one too, as when the store is exhausted.
// Arming starts a new count of every kind.
void failNth(FaultKind kind, uint32_t n, bool onward = false);
// Node and block allocations counted together: the nth of either fails.
void failAllocationAfter(uint32_t allocations);
// Allocations of the kind since the last arming.
uint32_t faultCount(FaultKind kind);
// Whether the armed failure has happened.
bool faultFired();
// Called at the failing allocation, before it raises (a test records
// where it was).
extern void (*onFault)(FaultKind kind);

#else

constexpr bool faultDue(FaultKind) { return false; }

#endif
