// Fuzz target: the record reader over arbitrary bytes in a global memory
// block, whose size it knows. The input starts with the queries to make:
//   count (byte, taken modulo 9), then per query:
//   op (byte: low bits the primitive, bit 7 "at the offset the last query
//   output"), offset (16 bits, little-endian), key length (byte, modulo
//   16), key bytes
// and the rest is the block. The records at offset 0 are always asked.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "fuzz/fuzz_kernel.h"
#include "host/files.h"
#include "kernel/eval/process.h"
#include "kernel/symbols/symbols.h"
#include "kernel/values/value.h"

namespace {

struct Query {
  const char* primitive;
  bool takesKey;
};

const Query kQueries[] = {
    {"keystring", true},   {"keydata", true},      {"&key", true},         {"recordkey", false},
    {"recorddata", false}, {"recordlength", false}, {"&recorddata", false},
};

// The last number a query output: where a chained query looks.
double lastOffset = 0;

void ask(const Query& query, double offset, const std::string& key) {
  Value v{0, 0, 0};
  setNumber(offset, &v);
  pushValue(&v);
  if (query.takesKey) {
    makeWordValue(T_WORD, key.c_str(), &v);
    pushMoved(&v);
  }
  if (callBoundPrimitive(query.primitive) && reg_result.type == T_NUMBER) lastOffset = numberOf(reg_result);
  clearValue(&reg_result);
}

struct Input {
  const uint8_t* at;
  const uint8_t* end;
  bool take(size_t n) {
    if (static_cast<size_t>(end - at) < n) return false;
    at += n;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kernelForInput(64);
  Input in{data, data + size};
  struct Asked {
    uint8_t op;
    uint16_t offset;
    std::string key;
  };
  Asked asked[8];
  int count = in.take(1) ? in.at[-1] % 9 : 0;
  int made = 0;
  for (; made < count; ++made) {
    const uint8_t* q = in.at;
    if (!in.take(4) || !in.take(q[3] % 16)) break;
    asked[made] = Asked{q[0], static_cast<uint16_t>(q[1] | q[2] << 8),
                        std::string(reinterpret_cast<const char*>(q + 4), q[3] % 16)};
  }
  auto length = static_cast<size_t>(in.end - in.at);
  GlobalBlockHandle block = globalAlloc(length);
  if (length > 0) std::memcpy(globalLock(block), in.at, length);
  globalUnlock(block);
  hostFiles.globalBlock = block;
  hostFiles.recordMode = 0;
  lastOffset = 0;
  for (const Query& query : kQueries) ask(query, 0, "");
  for (int i = 0; i < made; ++i) {
    const Query& query = kQueries[(asked[i].op & 0x7F) % std::size(kQueries)];
    ask(query, (asked[i].op & 0x80) != 0 ? lastOffset : asked[i].offset, asked[i].key);
  }
  globalFree(block);
  hostFiles.globalBlock = kNoGlobalBlock;
  return 0;
}
