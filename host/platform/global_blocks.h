// Global memory blocks: movable, resizable blocks of memory named by
// integer handles that the kernel keeps, reached by locking a handle for
// an address and unlocking it again. A block may move whenever it is not
// locked; a handle stays the same for the block's life.
#pragma once

#include <cstddef>
#include <cstdint>

using GlobalBlockHandle = intptr_t;
constexpr GlobalBlockHandle kNoGlobalBlock = 0;

// A new block of the size, its bytes zeroed; kNoGlobalBlock when no
// memory could be had.
GlobalBlockHandle globalAlloc(size_t size);
// Resizes the block (new bytes zeroed), moving it when needed; false when
// the handle names no block or no memory could be had.
bool globalReAlloc(GlobalBlockHandle handle, size_t size);
// The block's size; 0 for a handle that names no block.
size_t globalSize(GlobalBlockHandle handle);
// Whether the handle names a live block (errno is EBADF when not).
bool globalValid(GlobalBlockHandle handle);
// The block's address while it is locked (locks nest); null for a handle
// that names no block, or for a block of size 0.
uint8_t* globalLock(GlobalBlockHandle handle);
void globalUnlock(GlobalBlockHandle handle);
// Releases the block; the handle names nothing afterwards.
void globalFree(GlobalBlockHandle handle);
// Releases every block (a rebuilt kernel starts with none).
void globalFreeAll();
