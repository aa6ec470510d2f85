// Vectors shared by the lists built from one another with "fput", "lput"
// and "sentence": holders, their views, and giving a view a vector of its
// own before it is changed in place.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

// dst := a new list of `front` empty slots, the items of list from its
// cursor, then `back` empty slots; the result is the first slot, valid until
// the next allocation, for the caller to fill at once. When only one side
// grows and list starts (front) or ends (back) where its vector's used slots
// do, the result shares the vector and nothing is copied. list must stay
// held by the caller, dst must not be it; front + items + back must be > 0.
Value* extendList(const Value* list, int32_t front, int32_t back, Value* dst);

// Before a list's vector is written in place: a view gets a vector of its
// own holding its items, so that the lists it shares slots with do not see
// the change. Other Nodes are left as they are. May allocate.
void ownVector(uint32_t node);
// A view given its own vector of n slots: the first min(length, n) items,
// the rest empty lists (resizeVector of a view).
void unshareInto(uint32_t node, int32_t n);

// The collector's side. A holder's block is about to move by `shift` bytes:
// drops its dead views, moves the live ones along, lets go of the used
// slots no live view reaches any more and sets the holder's count to the
// number of live views. False when none is left: the block is dead.
bool settleHolder(uint32_t holder, int32_t shift);
// Moves a settled holder's block from arena offset `from` down to `to`
// keeping only its used slots; the views follow, and a last view left on
// it takes the block over. The bytes the block now takes.
uint32_t packHolder(uint32_t holder, uint32_t from, uint32_t to);
