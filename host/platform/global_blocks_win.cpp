// Global memory blocks on Windows: the system's own movable blocks
// (GlobalAlloc with GMEM_MOVEABLE), so that a handle the kernel gives out
// is one that native code can lock, and one that native code made can be
// handed to the kernel. The blocks the kernel made are remembered, so
// that a rebuilt kernel frees them.
#include "host/platform/global_blocks.h"

#include <windows.h>

#include <unordered_set>

namespace {

std::unordered_set<GlobalBlockHandle> ownBlocks;

HGLOBAL blockOf(GlobalBlockHandle handle) { return reinterpret_cast<HGLOBAL>(handle); }

}  // namespace

GlobalBlockHandle globalAlloc(size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, size);
  if (block == nullptr) return kNoGlobalBlock;
  auto handle = reinterpret_cast<GlobalBlockHandle>(block);
  ownBlocks.insert(handle);
  return handle;
}

bool globalReAlloc(GlobalBlockHandle handle, size_t size) {
  if (!globalValid(handle)) return false;
  // A movable block keeps its handle when it moves.
  return GlobalReAlloc(blockOf(handle), size, GMEM_MOVEABLE | GMEM_ZEROINIT) != nullptr;
}

size_t globalSize(GlobalBlockHandle handle) { return globalValid(handle) ? GlobalSize(blockOf(handle)) : 0; }

bool globalValid(GlobalBlockHandle handle) {
  if (handle == kNoGlobalBlock) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  return GlobalFlags(blockOf(handle)) != GMEM_INVALID_HANDLE;
}

uint8_t* globalLock(GlobalBlockHandle handle) {
  if (!globalValid(handle)) return nullptr;
  return static_cast<uint8_t*>(GlobalLock(blockOf(handle)));
}

void globalUnlock(GlobalBlockHandle handle) {
  if (globalValid(handle)) GlobalUnlock(blockOf(handle));
}

void globalFree(GlobalBlockHandle handle) {
  if (!globalValid(handle)) return;
  GlobalFree(blockOf(handle));
  ownBlocks.erase(handle);
}

void globalFreeAll() {
  for (GlobalBlockHandle handle : ownBlocks) GlobalFree(blockOf(handle));
  ownBlocks.clear();
}
