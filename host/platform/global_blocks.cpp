// Global memory blocks on POSIX: heap blocks in a table of the kernel's
// own, named by handles that are never handed out twice.
#include "host/platform/global_blocks.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

struct Block {
  uint8_t* bytes;
  size_t size;
  int32_t locks;
};

// The blocks go with the process: the table frees them when it is
// destroyed at the process's end.
struct BlockTable : std::unordered_map<GlobalBlockHandle, Block> {
  BlockTable() = default;
  BlockTable(const BlockTable&) = delete;
  BlockTable& operator=(const BlockTable&) = delete;
  ~BlockTable() {
    for (auto& entry : *this) std::free(entry.second.bytes);
  }
};
BlockTable blocks;
// Handles are multiples of four from 4, as the system's own handles are.
GlobalBlockHandle lastHandle = 0;
constexpr GlobalBlockHandle kHandleStep = 4;

Block* find(GlobalBlockHandle handle) {
  auto it = blocks.find(handle);
  if (it != blocks.end()) return &it->second;
  errno = EBADF;
  return nullptr;
}

// A block of size 0 still owns an allocation of one byte, so its address
// is never confused with a failure.
uint8_t* allocateZeroed(size_t size) {
  return static_cast<uint8_t*>(std::calloc(size == 0 ? 1 : size, 1));
}

}  // namespace

GlobalBlockHandle globalAlloc(size_t size) {
  if (lastHandle > INT32_MAX - kHandleStep) return kNoGlobalBlock;
  uint8_t* bytes = allocateZeroed(size);
  if (bytes == nullptr) return kNoGlobalBlock;
  lastHandle += kHandleStep;
  blocks[lastHandle] = Block{bytes, size, 0};
  return lastHandle;
}

bool globalReAlloc(GlobalBlockHandle handle, size_t size) {
  Block* block = find(handle);
  if (block == nullptr) return false;
  auto* bytes = static_cast<uint8_t*>(std::realloc(block->bytes, size == 0 ? 1 : size));
  if (bytes == nullptr) return false;
  if (size > block->size) std::memset(bytes + block->size, 0, size - block->size);
  block->bytes = bytes;
  block->size = size;
  return true;
}

size_t globalSize(GlobalBlockHandle handle) {
  Block* block = find(handle);
  return block == nullptr ? 0 : block->size;
}

bool globalValid(GlobalBlockHandle handle) { return find(handle) != nullptr; }

uint8_t* globalLock(GlobalBlockHandle handle) {
  Block* block = find(handle);
  if (block == nullptr || block->size == 0) return nullptr;
  ++block->locks;
  return block->bytes;
}

void globalUnlock(GlobalBlockHandle handle) {
  Block* block = find(handle);
  if (block != nullptr && block->locks > 0) --block->locks;
}

void globalFree(GlobalBlockHandle handle) {
  auto it = blocks.find(handle);
  if (it == blocks.end()) return;
  std::free(it->second.bytes);
  blocks.erase(it);
}

void globalFreeAll() {
  for (auto& entry : blocks) std::free(entry.second.bytes);
  blocks.clear();
}
