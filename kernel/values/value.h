// The Value cell: the 12-byte tagged datum stored inline everywhere the
// kernel keeps data, its type codes, and the operations that create, copy,
// move and drop it while keeping Node reference counts exact.
#pragma once

#include <cstdint>
#include <cstring>

#include "kernel/values/node.h"

// Layout: three 32-bit words. `type` is a ValueType code; the meaning of
// `aux` and `data` depends on it. All-zero is the empty list, so a fresh
// vector slot, a cleared register and a vacated stack slot all read as [].
// Only T_LIST, T_STRING and T_DOTLIST own a reference: to the Node named by
// `data`. A number keeps the low half of its double in `aux` and the high
// half in `data`.
struct Value {
  uint32_t type;
  uint32_t aux;
  uint32_t data;
};
static_assert(sizeof(Value) == 12, "a Value is three 32-bit words");

enum ValueType : uint32_t {
  T_EMPTY = 0,
  T_LIST = 1,
  T_NUMBER = 2,
  T_BOOLEAN = 3,
  T_QUOTED = 4,
  T_DOTS = 5,
  T_WORD = 6,
  T_STRING = 7,
  T_DOTLIST = 8,
  T_NOTHING = 9,
  T_OBJECT = 10,
  T_PRIMITIVE = 11,
  T_SPECIAL = 12,
  T_DLLPRIM = 13,
  T_NARY = 14,
  T_OLEPRIM = 15,
  T_INT = 16,
  T_FRAME = 18,
  T_CATCH = 19,
  T_MARK = 20,
  T_CTEXT = 22,
  T_FREE = 23,
};

// Words of at most this many bytes are interned; longer ones are T_STRING.
constexpr uint32_t kMaxWordBytes = 64;

// One test of a bit: every copy, move and drop of a Value asks. Every type
// code is below 32 (each is one of the constants above), so the shift
// needs no range test.
constexpr uint32_t kCountedTypes = 1u << T_LIST | 1u << T_STRING | 1u << T_DOTLIST;
static_assert(T_FREE < 32, "type codes fit the bits of a 32-bit mask");
inline bool isCounted(uint32_t type) { return ((kCountedTypes >> (type & 31u)) & 1u) != 0; }

// The global value registers that carry values between evaluator steps and
// fill the placeholders of error messages.
extern Value reg_result;
extern Value reg_second;
extern Value reg_cond;
extern Value reg_scratch;

inline void releaseValue(const Value& v) {
  if (isCounted(v.type)) dropReference(v.data);
}
inline void retainValue(const Value& v) {
  if (isCounted(v.type)) addReference(v.data);
}

// Release the destination and store three words; no reference is added, so
// a counted type stored this way hands over a reference the caller owns.
inline void setValue(uint32_t type, uint32_t aux, uint32_t data, Value* dst) {
  releaseValue(*dst);
  dst->type = type;
  dst->aux = aux;
  dst->data = data;
}

// A copy or move of a Value onto itself comes out right without a test:
// the copy adds its reference before it drops the old one, and the move
// clears the source before it releases the destination.
inline void copyValue(const Value* src, Value* dst) {
  retainValue(*src);  // before the release: src may live inside dst's vector
  releaseValue(*dst);
  *dst = *src;
}

inline void moveValue(Value* src, Value* dst) {
  Value v = *src;
  *src = Value{0, 0, 0};
  releaseValue(*dst);
  *dst = v;
}

inline void clearValue(Value* v) {
  releaseValue(*v);
  *v = Value{0, 0, 0};
}

// A number as a Value: the low half of its bits in aux, the high in data.
inline Value numberValue(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return Value{T_NUMBER, static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
}

inline void setNumber(double d, Value* dst) {
  releaseValue(*dst);
  *dst = numberValue(d);
}

inline double numberOf(const Value& v) {
  uint64_t bits = (static_cast<uint64_t>(v.data) << 32) | v.aux;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

inline bool valuesIdentical(const Value* a, const Value* b) {
  return a->type == b->type && a->aux == b->aux && a->data == b->data;
}

// ---- Readings of aux and data ----------------------------------------
// A context (a Process's context and senderContext, and what popBinding
// gives) and an object's binding (T_OBJECT) both carry the procedure key
// in aux and the object's own id in data; OWN_NAMESPACE in either marks an
// object with a namespace of its own.
inline uint32_t contextKey(const Value& v) { return v.aux; }
inline uint32_t contextObject(const Value& v) { return v.data; }
// A word (T_WORD, T_QUOTED, T_DOTS): data is its SymbolId.
inline uint32_t symbolOf(const Value& v) { return v.data; }

// List cursor operations: see node.h for the Node side.
void nextElement(Value* list, Value* dst);
int16_t remainingCount(const Value* list);
void normalizeEmpty(Value* list);
