// Symbol ids of case variants, bucket growth, and word Values.
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "kernel/raise.h"
#include "kernel/symbols/symbols.h"
#include "kernel/values/arena.h"
#include "tests/unit/test_kernel.h"

namespace {

// Interns words in a freshly built kernel and checks the ids, the stored texts and the Values made
// from them. An exact id modulo 256 is the word's bucket in symbolTable and the quotient its
// position there, so tests read the buckets directly to see growth, reuse and the word limit.
// KernelTest::SetUp runs kernelInit before each test, so words interned by one test do not count
// in the next.
class SymbolsTest : public KernelTest {};


TEST_F(SymbolsTest, CaseVariantsShareTheFoldedId) {
  SymbolId upper = internSymbol("Forward");
  SymbolId lower = internSymbol("forward");
  EXPECT_EQ(foldedId(upper), foldedId(lower));
  EXPECT_EQ(foldedId(upper), exactId(upper));
  EXPECT_NE(exactId(upper), exactId(lower));
  EXPECT_STREQ(symbolText(exactId(upper)), "Forward");
  EXPECT_STREQ(symbolText(exactId(lower)), "forward");
  EXPECT_EQ(internSymbol("forward"), lower);
  // This spelling was not interned above, yet the lookup finds the id that the other two share.
  EXPECT_EQ(lookupSymbol("FORWARD"), foldedId(upper));
}

TEST_F(SymbolsTest, InterningTwiceAddsNothing) {
  SymbolId first = internSymbol("square");
  uint32_t bucket = exactId(first) % 256;
  // Equal ids alone would not show a second copy of the text; the bucket's used count would.
  uint32_t used = symbolTable.symbolBuckets[bucket].used;
  EXPECT_EQ(internSymbol("square"), first);
  EXPECT_EQ(symbolTable.symbolBuckets[bucket].used, used);
}

TEST_F(SymbolsTest, EmptyWordLivesInBucketZero) {
  EXPECT_EQ(exactId(symbolTable.emptyWordId) % 256, 0u);
  EXPECT_STREQ(symbolText(exactId(symbolTable.emptyWordId)), "");
  EXPECT_EQ(internSymbol(""), symbolTable.emptyWordId);
}

TEST_F(SymbolsTest, BucketGrowthKeepsEarlierIds) {
  // Words of one bucket: same multiset of characters, different order.
  std::vector<std::string> words;
  std::string base = "abcdefgh";
  // From a sorted start next_permutation gives a different word each time, so these are 200
  // distinct words.
  do {
    words.push_back(base);
  } while (std::next_permutation(base.begin(), base.end()) && words.size() < 200);
  std::vector<SymbolId> ids;
  for (const std::string& w : words) ids.push_back(internSymbol(w.c_str()));
  uint32_t bucket = exactId(ids[0]) % 256;
  // Each word has eight letters and needs at least one byte more: 200 * 9 = 1800 bytes.
  EXPECT_GE(symbolTable.symbolBuckets[bucket].capacity, 200u * 9u);
  for (size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(exactId(ids[i]) % 256, bucket);
    // Read back after the last interning, so the text of early ids has been through the bucket's
    // growth.
    EXPECT_STREQ(symbolText(exactId(ids[i])), words[i].c_str());
    EXPECT_EQ(lookupSymbol(words[i].c_str()), ids[i]);
  }
  // Position 128 and beyond: still one unsigned id in both halves.
  EXPECT_EQ(foldedId(ids[150]), exactId(ids[150]));
  EXPECT_EQ(exactId(ids[150]) / 256 - exactId(ids[0]) / 256, 150u);
  // After the last word, the buffer holds vertical bars only.
  const SymbolBucket& b = symbolTable.symbolBuckets[bucket];
  for (uint32_t i = b.used; i < b.capacity; ++i) ASSERT_EQ(b.text[i], '|');
}

TEST_F(SymbolsTest, A256thWordInABucketIsOutOfSpace) {
  std::string base = "abcdefg";
  // Words already in the bucket count towards its limit: with 3 there before, 252 could be added.
  uint32_t before = symbolTable.symbolBuckets[symbolHash(base.c_str())].words;
  uint32_t added = 0;
  bool raised = false;
  try {
    do {
      internSymbol(base.c_str());
      // Reached only when interning succeeded, so the word that raises is not counted.
      ++added;
    } while (std::next_permutation(base.begin(), base.end()));
  } catch (const LogoError& e) {
    raised = e.code == ERR_OUT_OF_SPACE;
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(before + added, 255u);
}

// Bars also fill the unused end of a bucket, so a leading bar must not be taken for free space.
// The two words have the same characters and so share a bucket, which puts one behind the other.
TEST_F(SymbolsTest, AWordBeginningWithABarIsHeld) {
  SymbolId bar = internSymbol("|x");
  SymbolId after = internSymbol("x|");
  EXPECT_STREQ(symbolText(exactId(bar)), "|x");
  EXPECT_EQ(lookupSymbol("|x"), bar);
  EXPECT_EQ(lookupSymbol("x|"), after);
}

TEST_F(SymbolsTest, WordValuesBySize) {
  std::string w64(64, 'q');
  std::string w65(65, 'q');
  Value v{0, 0, 0};
  makeWordValue(T_QUOTED, w64.c_str(), &v);
  EXPECT_EQ(v.type, T_QUOTED);
  makeWordValue(T_DOTS, w65.c_str(), &v);
  ASSERT_EQ(v.type, T_STRING);
  // Integer division: 65 / 12 is 5, plus 1 gives 6.
  EXPECT_EQ(nodeTable[v.data].length, 65 / 12 + 1);
  EXPECT_STREQ(valueText(&v), w65.c_str());
}

TEST_F(SymbolsTest, AsInternedWord) {
  internSymbol("Hello");
  Value s{0, 0, 0};
  newList(&s, 1, T_STRING);
  std::strcpy(nodeText(s.data), "Hello");
  asInternedWord(&s);
  EXPECT_EQ(reg_result.type, T_WORD);
  EXPECT_STREQ(valueText(&reg_result), "Hello");
  // Only the lower-case spelling is new here: it was not interned, so the same string comes back,
  // not the word "Hello".
  std::strcpy(nodeText(s.data), "hello");
  asInternedWord(&s);
  EXPECT_EQ(reg_result.type, T_STRING);
  EXPECT_EQ(reg_result.data, s.data);
}

}  // namespace
