// Property chains, replacement, removal by key and the object-key pool.
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/values/arena.h"
#include "tests/unit/test_kernel.h"

namespace {

// Exercises the property store through (word, key) pairs, checking both the values read back and
// the bookkeeping behind them: entry indices, the free list, reference counts and the link
// counter. An object's own properties sit under its key and its variables under the complement,
// ~key, so 300 pairs with -301 and the two kinds cannot collide. Tests that count entries take
// freePropertyEntries() as a baseline first and compare differences, which keeps them independent
// of what the kernel stored at start-up.
class PropertiesTest : public KernelTest {
 protected:
  // Returns -1 both for a missing entry and for a value that is no number, so the tests store
  // positive numbers only.
  static double numberAt(const char* name, int32_t key) {
    Value w = word(name);
    Value out{0, 0, 0};
    getProperty(&w, &out, key);
    return out.type == T_NUMBER ? numberOf(out) : -1;
  }
};

TEST_F(PropertiesTest, CaseVariantsReachOneEntry) {
  Value foo = word("Foo");
  Value lower = word("foo");
  Value one = number(1);
  putProperty(&one, &foo, 300);
  EXPECT_EQ(numberAt("foo", 300), 1);
  EXPECT_EQ(findEntry(&foo, 300), findEntry(&lower, 300));
  EXPECT_EQ(numberAt("foo", 301), -1);
}

// The node's count shows who holds the list: the test alone, then the store as well, then the test
// alone again once the number replaces it. Free entries drop by one in total, since the second put
// reuses the entry of the first.
TEST_F(PropertiesTest, ReplacementKeepsOneEntryAndReleases) {
  Value name = word("x");
  Value list{0, 0, 0};
  newList(&list, 2, T_LIST);
  uint32_t entries = freePropertyEntries();
  putProperty(&list, &name, 5);
  EXPECT_EQ(nodeTable[list.data].count, 2u);
  Value two = number(2);
  putProperty(&two, &name, 5);
  EXPECT_EQ(nodeTable[list.data].count, 1u);
  EXPECT_EQ(freePropertyEntries(), entries - 1);
  EXPECT_EQ(numberAt("x", 5), 2);
}

// A missing property and a stored empty list must stay distinguishable: the first reads as
// T_NOTHING, the second as T_EMPTY.
TEST_F(PropertiesTest, AbsentAndEmptyValues) {
  Value name = word("nothing-here");
  Value out{0, 0, 0};
  getProperty(&name, &out, 7);
  EXPECT_EQ(out.type, T_NOTHING);
  Value empty{0, 0, 0};
  putProperty(&empty, &name, 7);
  getProperty(&name, &out, 7);
  EXPECT_EQ(out.type, T_EMPTY);
}

TEST_F(PropertiesTest, ChainsAppendAtTheTailAndReuseFreedEntries) {
  // Two words whose (symbol, key) pairs land in one bucket: keys chosen so
  // that 17 * key differs by a multiple of 8192.
  Value a = word("alpha");
  Value one = number(1);
  Value two = number(2);
  putProperty(&one, &a, 0);
  putProperty(&two, &a, 8192);  // same bucket: 17 * 8192 is 0 modulo 8192
  int16_t first = findEntry(&a, 0);
  int16_t second = findEntry(&a, 8192);
  EXPECT_EQ(propertyStore.propertyEntries[first].next, second);
  // Removes the head of the chain, so the second entry stays reachable only if the bucket is
  // relinked to it. The freed entry goes to the front of the free list, which is why the next
  // insertion takes that same index.
  removeProperty(&a, 0);
  EXPECT_EQ(propertyStore.freeEntryHead, first);
  EXPECT_EQ(numberAt("alpha", 8192), 2);
  Value b = word("beta");
  putProperty(&one, &b, 40);
  EXPECT_EQ(findEntry(&b, 40), first);
}

// A search remembers the entry it found: once that entry is unlinked and
// taken again by another word, the first word has no entry any more, and
// every insertion or removal is counted.
TEST_F(PropertiesTest, AReusedEntryIsNotFoundForItsOldWord) {
  Value a = word("gamma");
  Value b = word("delta");
  Value one = number(1);
  uint64_t links = entryLinks;
  putProperty(&one, &a, 12);
  int16_t e = findEntry(&a, 12);
  ASSERT_NE(e, 0);
  // Asked twice so that the second search can be answered from the remembered entry.
  EXPECT_EQ(findEntry(&a, 12), e);
  removeProperty(&a, 12);
  EXPECT_EQ(findEntry(&a, 12), 0);
  putProperty(&one, &b, 12);
  EXPECT_EQ(findEntry(&b, 12), e);
  EXPECT_EQ(findEntry(&a, 12), 0);
  // Three links changed: gamma inserted, gamma removed, delta inserted.
  EXPECT_EQ(entryLinks, links + 3);
  putProperty(&one, &b, 12);  // a replacement keeps the entry
  EXPECT_EQ(entryLinks, links + 3);
}

TEST_F(PropertiesTest, RemoveKeyClearsOwnAndVariableEntries) {
  int32_t key = takeObjectKey();
  Value a = word("a");
  Value b = word("b");
  Value one = number(1);
  putProperty(&one, &a, key);
  putProperty(&one, &b, ~key);
  putProperty(&one, &a, key + 1);
  // Counted after the three insertions, so the gain of 2 below is the entries under key and ~key;
  // the neighbour under key + 1 must survive.
  uint32_t entries = freePropertyEntries();
  removeKey(key);
  EXPECT_EQ(findEntry(&a, key), 0);
  EXPECT_EQ(findEntry(&b, ~key), 0);
  EXPECT_NE(findEntry(&a, key + 1), 0);
  EXPECT_EQ(freePropertyEntries(), entries + 2);
  EXPECT_EQ(propertyStore.objectKeyPool[key], 1);
}

TEST_F(PropertiesTest, CopyObjectProperties) {
  Value a = word("a");
  Value v = word("v");
  Value one = number(1);
  Value two = number(2);
  Value unbound{T_FREE, 0, 0};
  Value u = word("u");
  putProperty(&one, &a, 300);
  putProperty(&two, &v, ~300);
  // T_FREE marks a name as unbound although it has an entry, and the copy must skip it.
  putProperty(&unbound, &u, 300);
  copyObjectProperties(300, 400);
  EXPECT_EQ(numberAt("a", 400), 1);
  EXPECT_EQ(numberAt("v", ~400), 2);
  EXPECT_EQ(findEntry(&u, 400), 0) << "unbound entries are not copied";
}

TEST_F(PropertiesTest, ObjectsBindAndUnbind) {
  Value name = word("turtle");
  // The binding works in both directions: the word's PROP_OBJECT value carries 300 in aux and 301
  // in data, and objectName leads from 301 back to the word. Unbinding has to clear both.
  bindObject(&name, 300, 301);
  Value out{0, 0, 0};
  getProperty(&name, &out, PROP_OBJECT);
  EXPECT_EQ(out.type, T_OBJECT);
  EXPECT_EQ(out.aux, 300u);
  EXPECT_EQ(out.data, 301u);
  objectName(301, &out);
  EXPECT_EQ(out.type, T_WORD);
  EXPECT_STREQ(valueText(&out), "turtle");
  unbindObject(301);
  getProperty(&name, &out, PROP_OBJECT);
  EXPECT_EQ(out.type, T_NOTHING);
  objectName(301, &out);
  EXPECT_EQ(out.type, T_NOTHING);
}

TEST_F(PropertiesTest, ForEachVariableSkipsPseudoWords) {
  // Static, because the callback is a plain function pointer and cannot capture.
  static int seen;
  seen = 0;
  Value one = number(1);
  Value x = word("x");
  putProperty(&one, &x, ~500);
  // Stored under the same variable key as x, but for a symbol that is no real word, so the walk
  // must pass over it. The callback gets the plain key 500, not its complement.
  putPropertyId(&one, kObjectNameSymbol, ~500);
  forEachVariable(500, [](int32_t key) {
    EXPECT_EQ(key, 500);
    EXPECT_STREQ(valueText(&reg_result), "x");
    ++seen;
  });
  EXPECT_EQ(seen, 1);
}

TEST_F(PropertiesTest, KeyPoolWrapsAround) {
  int32_t first = takeObjectKey();
  EXPECT_EQ(first, kFirstObjectKey);
  for (int32_t k = first + 1; k <= kLastObjectKey; ++k) ASSERT_EQ(takeObjectKey(), k);
  EXPECT_THROW(takeObjectKey(), LogoError);
  // With the pool exhausted, this is the one free key, so the search must find it wherever it
  // starts. Giving back 270 next makes it go to a lower key than the last one taken.
  giveBackObjectKey(1000);
  EXPECT_EQ(takeObjectKey(), 1000);
  giveBackObjectKey(270);
  EXPECT_EQ(takeObjectKey(), 270);
}

TEST_F(PropertiesTest, ExhaustedEntriesRaiseOutOfSpace) {
  Value one = number(1);
  Value w = word("w");
  int32_t key = 1;
  try {
    // The loop ends only by the exception, which skips the increment, so key is then the one that
    // failed and key - 1 the last one stored.
    for (;; ++key) putProperty(&one, &w, key);
  } catch (const LogoError& e) {
    EXPECT_EQ(e.code, ERR_OUT_OF_SPACE);
  }
  EXPECT_EQ(freePropertyEntries(), 0u);
  EXPECT_EQ(numberAt("w", key - 1), 1);
}

}  // namespace
