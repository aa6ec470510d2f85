// The property store: fixed bucket heads and a fixed pool of entries linked
// by 16-bit indexes, with a free list; and the object-key pool.
#include "kernel/symbols/properties.h"

#include <cstring>

#include "kernel/faults.h"
#include "kernel/guards.h"
#include "kernel/raise.h"

PropertyStore propertyStore;
uint64_t entryLinks = 0;
int16_t lastFound[kFoundSlots];

namespace {

uint32_t freeEntries;

uint32_t bucketOf(uint16_t symbol, int32_t key) {
  uint32_t k = static_cast<uint16_t>(key);
  return (k * 17u + static_cast<uint32_t>(symbol) * 31u) % kPropertyBuckets;
}

void fillEntry(PropertyEntry& e, const Value* v, uint16_t symbol, int32_t key) {
  e.symbol = static_cast<int16_t>(symbol);
  e.key = storedKey(key);
  copyValue(v, &e.value);
}

// Unlinks every entry of one bucket that the predicate picks.
template <typename Pick>
void unlinkWhere(uint32_t bucket, Pick pick) {
  propertyStore.lastBucket = bucket;
  int16_t previous = 0;
  int16_t e = propertyStore.propertyBuckets[bucket];
  while (e != 0) {
    int16_t following = propertyStore.propertyEntries[e].next;
    if (pick(propertyStore.propertyEntries[e])) {
      unlinkEntry(e, previous);
    } else {
      previous = e;
    }
    e = following;
  }
}

}  // namespace

void initPropertyStore() {
  // The value store is rebuilt first, so old entries hold nothing to release.
  std::memset(static_cast<void*>(propertyStore.propertyEntries), 0, sizeof propertyStore.propertyEntries);
  for (int i = 1; i < kPropertyEntries; ++i) {
    propertyStore.propertyEntries[i].next = static_cast<int16_t>(i + 1 < kPropertyEntries ? i + 1 : 0);
    propertyStore.propertyEntries[i].value = Value{T_NOTHING, 0, 0};
  }
  propertyStore.freeEntryHead = 1;
  freeEntries = kPropertyEntries - 1;
  std::memset(propertyStore.propertyBuckets, 0, sizeof propertyStore.propertyBuckets);
  propertyStore.lastBucket = 0;
  std::memset(lastFound, 0, sizeof lastFound);
  ++entryLinks;
  initObjectKeyPool();
}

void initObjectKeyPool() {
  std::memset(propertyStore.objectKeyPool, 1, sizeof propertyStore.objectKeyPool);
  std::memset(propertyStore.objectKeyPool, 0, kFirstObjectKey);
  propertyStore.objectKeySearch = kFirstObjectKey;
}

uint32_t freePropertyEntries() { return freeEntries; }

// A word has at most one entry under a key (entries are inserted only
// where a search found none), so an entry that holds the word and the key
// is the one the chain walk would find. Only a search that finds nothing
// leaves lastBucket for the insertion that follows it.
int16_t searchEntryId(uint16_t symbol, int32_t key) {
  int16_t wanted = static_cast<int16_t>(symbol);
  int16_t* found = &lastFound[foundSlot(symbol, key)];
  propertyStore.lastBucket = bucketOf(symbol, key);
  for (int16_t e = propertyStore.propertyBuckets[propertyStore.lastBucket]; e != 0; e = propertyStore.propertyEntries[e].next) {
    const PropertyEntry& entry = propertyStore.propertyEntries[e];
    if (entry.symbol == wanted && entry.key == key) {
      *found = e;
      return e;
    }
  }
  return 0;
}

void getPropertyId(uint16_t symbol, Value* dst, int32_t key) {
  int16_t e = findEntryId(symbol, key);
  if (e == 0) {
    setValue(T_NOTHING, 0, 0, dst);
    return;
  }
  copyValue(&propertyStore.propertyEntries[e].value, dst);
}

void putPropertyId(const Value* v, uint16_t symbol, int32_t key) {
  int16_t e = findEntryId(symbol, key);
  if (e != 0) {
    // An entry that comes to hold nothing, or something after nothing,
    // counts as removed or inserted for the lookups kept by entry.
    if ((propertyStore.propertyEntries[e].value.type == T_NOTHING) != (v->type == T_NOTHING)) ++entryLinks;
    fillEntry(propertyStore.propertyEntries[e], v, symbol, key);
    return;
  }
  insertEntryId(v, symbol, key);
}

int16_t insertEntryId(const Value* v, uint16_t symbol, int32_t key) {
  if (propertyStore.freeEntryHead == 0 || faultDue(FAULT_ENTRY)) raiseError(ERR_OUT_OF_SPACE);
  int16_t e = propertyStore.freeEntryHead;
  PropertyEntry& entry = propertyStore.propertyEntries[e];
  propertyStore.freeEntryHead = entry.next;
  --freeEntries;
  ++entryLinks;
  fillEntry(entry, v, symbol, key);
  entry.next = 0;
  int16_t* link = &propertyStore.propertyBuckets[propertyStore.lastBucket];
  while (*link != 0) link = &propertyStore.propertyEntries[*link].next;
  *link = e;
  return e;
}

void removePropertyId(uint16_t symbol, int32_t key) {
  propertyStore.lastBucket = bucketOf(symbol, key);
  int16_t wanted = static_cast<int16_t>(symbol);
  int16_t previous = 0;
  for (int16_t e = propertyStore.propertyBuckets[propertyStore.lastBucket]; e != 0; e = propertyStore.propertyEntries[e].next) {
    if (propertyStore.propertyEntries[e].symbol == wanted && propertyStore.propertyEntries[e].key == key) {
      unlinkEntry(e, previous);
      return;
    }
    previous = e;
  }
}

void getProperty(const Value* word, Value* dst, int32_t key) { getPropertyId(wordSymbol(word), dst, key); }
void putProperty(const Value* v, const Value* word, int32_t key) { putPropertyId(v, wordSymbol(word), key); }
int16_t insertEntry(const Value* v, const Value* word, int32_t key) {
  return insertEntryId(v, wordSymbol(word), key);
}
void removeProperty(const Value* word, int32_t key) { removePropertyId(wordSymbol(word), key); }

void unlinkEntry(int16_t entry, int16_t predecessor) {
  PropertyEntry& e = propertyStore.propertyEntries[entry];
  int16_t* found = &lastFound[foundSlot(static_cast<uint16_t>(e.symbol), e.key)];
  if (*found == entry) *found = 0;
  ++entryLinks;
  clearValue(&e.value);
  e.value.type = T_NOTHING;
  e.symbol = 0;
  e.key = 0;
  if (predecessor == 0)
    propertyStore.propertyBuckets[propertyStore.lastBucket] = e.next;
  else
    propertyStore.propertyEntries[predecessor].next = e.next;
  e.next = propertyStore.freeEntryHead;
  propertyStore.freeEntryHead = entry;
  ++freeEntries;
}

void forEachVariable(int32_t objectKey, void (*routine)(int32_t objectKey)) {
  int32_t variables = storedKey(~objectKey);
  forEachEntry([&](int16_t e) {
    const PropertyEntry& entry = propertyStore.propertyEntries[e];
    uint16_t symbol = static_cast<uint16_t>(entry.symbol);
    if (entry.key != variables || (symbol >> 8) == 0) return;
    setValue(T_WORD, 0, static_cast<uint32_t>(symbol) << 16 | symbol, &reg_result);
    routine(objectKey);
  });
}

void copyObjectProperties(int32_t from, int32_t to) {
  int32_t own = storedKey(from);
  int32_t variables = storedKey(~from);
  forEachEntry([&](int16_t e) {
    // Copy the entry first: putProperty may append to this very chain.
    PropertyEntry entry = propertyStore.propertyEntries[e];
    if (entry.value.type == T_FREE) return;
    uint16_t symbol = static_cast<uint16_t>(entry.symbol);
    if (entry.key == own)
      putPropertyId(&propertyStore.propertyEntries[e].value, symbol, to);
    else if (entry.key == variables)
      putPropertyId(&propertyStore.propertyEntries[e].value, symbol, ~to);
  });
}

void removeKey(int32_t key) {
  giveBackObjectKey(key);
  int32_t own = storedKey(key);
  int32_t variables = storedKey(~key);
  for (uint32_t b = 0; b < kPropertyBuckets; ++b)
    unlinkWhere(b, [&](const PropertyEntry& e) { return e.key == own || e.key == variables; });
}

void removeVariables(int32_t key) {
  int32_t variables = storedKey(~key);
  for (uint32_t b = 0; b < kPropertyBuckets; ++b)
    unlinkWhere(b, [&](const PropertyEntry& e) { return e.key == variables; });
}

// Both entries or neither: a name without its reverse entry would outlive
// "kill-object", and its key could be handed out again.
void bindObject(const Value* word, int32_t procedureKey, int32_t ownKey) {
  Value binding{T_OBJECT, static_cast<uint32_t>(procedureKey), static_cast<uint32_t>(ownKey)};
  Value old{0, 0, 0};
  getProperty(word, &old, PROP_OBJECT);  // the same entry takes it back without allocating
  putProperty(&binding, word, PROP_OBJECT);
  Undo putBack([&] {
    if (old.type == T_NOTHING)
      removeProperty(word, PROP_OBJECT);
    else
      putProperty(&old, word, PROP_OBJECT);
  });
  putPropertyId(word, kObjectNameSymbol, ownKey);
  putBack.dismiss();
}

void objectName(int32_t ownKey, Value* dst) { getPropertyId(kObjectNameSymbol, dst, ownKey); }

void unbindObject(int32_t ownKey) {
  Value name{0, 0, 0};
  objectName(ownKey, &name);
  if (name.type != T_NOTHING) removeProperty(&name, PROP_OBJECT);
  clearValue(&name);
  removePropertyId(kObjectNameSymbol, ownKey);
}

// Entries under the id and its complement go, so a clone loses its
// variables and keeps the shared procedures, while an object whose keys
// are equal loses its procedures too. A new object with its own namespace
// was handed key a and carries a + 0x1000: a goes back.
void releaseObject(int32_t id) {
  unbindObject(id);
  removeKey(id);
  int32_t handedOut = id & ~OWN_NAMESPACE;
  if ((id & OWN_NAMESPACE) != 0 && handedOut >= kFirstObjectKey && handedOut <= kLastObjectKey)
    giveBackObjectKey(handedOut);
}

// The object a name names already, dropped as "kill-object" drops it when
// the name is given to a new one. When the new object shares the old one's
// procedures (a clone of itself), those and the key stay: only the old
// name and variables go.
void releaseNamedObject(const Value* name, int32_t newProcedureKey) {
  Value old{0, 0, 0};
  getProperty(name, &old, PROP_OBJECT);
  if (old.type != T_OBJECT) return;
  int32_t id = static_cast<int32_t>(old.data);
  if ((id & ~OWN_NAMESPACE) < kFirstObjectKey) return;  // "sys" and "prim" stay
  if (storedKey(id) != storedKey(newProcedureKey)) {
    releaseObject(id);
    return;
  }
  unbindObject(id);
  removeVariables(id);
}

int32_t takeObjectKey() {
  if (faultDue(FAULT_OBJECT_KEY)) raiseError(ERR_OUT_OF_SPACE);
  int32_t position = propertyStore.objectKeySearch;
  for (int looked = 0; looked < 4096; ++looked) {
    if (position < kFirstObjectKey || position > kLastObjectKey) position = kFirstObjectKey;
    if (propertyStore.objectKeyPool[position] == 1) {
      propertyStore.objectKeyPool[position] = 0;
      propertyStore.objectKeySearch = position == kLastObjectKey ? kFirstObjectKey : position + 1;
      return position;
    }
    ++position;
  }
  raiseError(ERR_OUT_OF_SPACE);
}

void giveBackObjectKey(int32_t key) {
  if (key >= 0 && key < kObjectKeyMarks) propertyStore.objectKeyPool[key] = 1;
}
