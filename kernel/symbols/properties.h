// The property store: the single (word, key) -> Value map that holds every
// binding of the kernel, and the pool of object keys.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

constexpr int kPropertyBuckets = 8192;
constexpr int kPropertyEntries = 20000;

constexpr int32_t PROP_OBJECT = 256;
constexpr int32_t PROP_PRIMITIVE = 258;
constexpr int32_t PROP_INFIX = 259;
constexpr int32_t kFirstObjectKey = 260;
constexpr int32_t kLastObjectKey = 4095;
constexpr int32_t OWN_NAMESPACE = 0x1000;
constexpr int kObjectKeyMarks = 8192;
// The pseudo-word under which each object's name is recorded.
constexpr uint16_t kObjectNameSymbol = 255;

struct PropertyEntry {
  int16_t next;    // next entry in the chain or on the free list; 0 ends it
  int16_t symbol;  // folded id of the word; 0 in a free entry
  int32_t key;     // sign-extended 16-bit key
  Value value;
};

// The chains by bucket, the entries and their free list, the bucket of
// the last lookup, and the marks of the object keys handed out.
struct PropertyStore {
  int16_t propertyBuckets[kPropertyBuckets];
  PropertyEntry propertyEntries[kPropertyEntries];
  int16_t freeEntryHead;
  uint32_t lastBucket;
  uint8_t objectKeyPool[kObjectKeyMarks];
  int32_t objectKeySearch;
};

extern PropertyStore propertyStore;

// Counts the insertions and removals of entries, and the writes that make
// an entry hold nothing or something after nothing. While it stands still,
// the entry a word has under a key (or that it has none) stays the same,
// and so does whether it holds something, whatever else its value does.
extern uint64_t entryLinks;

// Keys are stored as sign-extended 16-bit values.
inline int32_t storedKey(int32_t key) { return static_cast<int16_t>(key); }
inline uint16_t wordSymbol(const Value* word) { return static_cast<uint16_t>(symbolOf(*word)); }

// Empties the store and refills the object-key pool (start-up).
void initPropertyStore();
void initObjectKeyPool();
uint32_t freePropertyEntries();

// The entry last found for each (word, key) slot of a small direct-mapped
// table: the evaluator asks for the same few bindings over and over, and a
// slot is checked against the entry itself, so it needs no other upkeep
// than being cleared when its entry is unlinked.
constexpr uint32_t kFoundSlots = 4096;
extern int16_t lastFound[kFoundSlots];

inline uint32_t foundSlot(uint16_t symbol, int32_t key) {
  return (static_cast<uint32_t>(symbol) ^ static_cast<uint32_t>(key) * 97u) & (kFoundSlots - 1);
}

// The walk of the word's chain, for a search that its slot does not answer.
int16_t searchEntryId(uint16_t symbol, int32_t key);

// The entry its slot remembers for the word and key, or 0 when the slot
// remembers another (or none): a 0 says nothing about the store.
inline int16_t rememberedEntryId(uint16_t symbol, int32_t key) {
  int16_t found = lastFound[foundSlot(symbol, key)];
  const PropertyEntry& last = propertyStore.propertyEntries[found];
  return last.symbol == static_cast<int16_t>(symbol) && last.key == key ? found : 0;
}

// By folded id: the word operations below reduce to these. The slot's
// answer is taken inline: the evaluator searches at every variable.
inline int16_t findEntryId(uint16_t symbol, int32_t key) {
  int16_t found = rememberedEntryId(symbol, key);
  return found != 0 ? found : searchEntryId(symbol, key);
}
void getPropertyId(uint16_t symbol, Value* dst, int32_t key);
void putPropertyId(const Value* v, uint16_t symbol, int32_t key);
int16_t insertEntryId(const Value* v, uint16_t symbol, int32_t key);
void removePropertyId(uint16_t symbol, int32_t key);

inline int16_t findEntry(const Value* word, int32_t key) { return findEntryId(wordSymbol(word), key); }
void getProperty(const Value* word, Value* dst, int32_t key);
void putProperty(const Value* v, const Value* word, int32_t key);
int16_t insertEntry(const Value* v, const Value* word, int32_t key);
void removeProperty(const Value* word, int32_t key);
void unlinkEntry(int16_t entry, int16_t predecessor);

// The bound Value of an entry (the entry keeps its place for life).
inline Value* entryValue(int16_t entry) { return &propertyStore.propertyEntries[entry].value; }

// Calls visit(entry) for each entry in use, chain by chain in bucket
// order (the store's walk order). visit may add entries: one that joins a
// chain behind the walk is visited too.
template <typename Visit>
void forEachEntry(Visit visit) {
  for (int b = 0; b < kPropertyBuckets; ++b)
    for (int16_t e = propertyStore.propertyBuckets[b]; e != 0; e = propertyStore.propertyEntries[e].next)
      if (propertyStore.propertyEntries[e].symbol != 0) visit(e);
}

void forEachVariable(int32_t objectKey, void (*routine)(int32_t objectKey));
void copyObjectProperties(int32_t from, int32_t to);
void removeKey(int32_t key);

void bindObject(const Value* word, int32_t procedureKey, int32_t ownKey);
void objectName(int32_t ownKey, Value* dst);
void unbindObject(int32_t ownKey);
// Entries under the key's complement: an object's variables.
void removeVariables(int32_t key);
// What "kill-object" does: the name, the entries under the id and its
// complement, and the key handed out for it.
void releaseObject(int32_t id);
// Releases the object the name already names, before the name is bound to
// a new object whose procedure key is given ("sys" and "prim" stay).
void releaseNamedObject(const Value* name, int32_t newProcedureKey);

int32_t takeObjectKey();
void giveBackObjectKey(int32_t key);
