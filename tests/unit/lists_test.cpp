// Reference counts and stack discipline of the word and list primitives:
// what sharing, in-place changes and errors do to the Nodes involved.
#include <cstring>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kernel/eval/process.h"
#include "kernel/prims/families.h"
#include "kernel/raise.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"
#include "tests/unit/test_kernel.h"

namespace {

const PrimitiveRow* rowOf(const char* name) {
  for (const PrimitiveTable* table : {&listPrimitives, &wordPrimitives})
    for (int32_t i = 0; i < table->count; ++i)
      if (std::strcmp(table->rows[i].name, name) == 0) return &table->rows[i];
  return nullptr;
}

class ListsTest : public KernelTest {
 protected:
  void TearDown() override {
    for (Value& v : held) clearValue(&v);
  }

  // A value read from Logo text, owned by the test.
  Value& read(const char* text) {
    readText(text);
    held.emplace_back();
    moveValue(&reg_result, &held.back());
    return held.back();
  }

  // Pushes the inputs in call order and runs the primitive.
  void call(const char* name, std::initializer_list<Value> inputs) {
    for (const Value& v : inputs) pushValue(&v);
    const PrimitiveRow* row = rowOf(name);
    ASSERT_NE(row, nullptr) << name;
    if (row->kind == PK_NARY)
      row->nary(static_cast<int32_t>(inputs.size()));
    else
      row->handler();
  }
  // The error code the call raises, or -1.
  int raised(const char* name, std::initializer_list<Value> inputs) {
    try {
      call(name, inputs);
    } catch (const LogoError& e) {
      while (stackTop() > base)  // as the evaluator's recovery does
        clearValue(popSlot());
      return e.code;
    }
    return -1;
  }

  static std::string printed(const Value& v) {
    Value w{0, 0, 0};
    copyValue(&v, &w);
    printToWord(&w);
    std::string text = valueText(&w);
    clearValue(&w);
    return text;
  }
  static uint32_t countOf(const Value& v) { return nodeTable[v.data].count; }

  std::deque<Value> held;  // stable addresses as it grows
  int16_t base = 0;

  void SetUp() override {
    KernelTest::SetUp();
    base = stackTop();
  }
};

TEST_F(ListsTest, ButfirstSharesTheVector) {
  Value& a = read("a b c");
  call("butfirst", {a});
  EXPECT_EQ(reg_result.type, T_LIST);
  EXPECT_EQ(reg_result.data, a.data);
  EXPECT_EQ(reg_result.aux, 1u);
  EXPECT_EQ(countOf(a), 2u);  // a and the result; the input is gone
  EXPECT_EQ(stackTop(), base);
  call("butfirst", {read("z")});
  EXPECT_EQ(reg_result.type, T_EMPTY);
}

TEST_F(ListsTest, SetitemOnAButfirstWritesThroughToEveryHolder) {
  Value& a = read("a b c");
  call("butfirst", {a});
  Value& tail = held.emplace_back();
  moveValue(&reg_result, &tail);
  call("setitem", {number(1), tail, word("x")});
  EXPECT_EQ(reg_result.type, T_NOTHING);
  EXPECT_EQ(printed(a), "[a x c]");
  // Position count + 1 appends, and the vector grows for both holders.
  call("setitem", {number(3), tail, word("y")});
  EXPECT_EQ(printed(a), "[a x c y]");
  EXPECT_EQ(printed(tail), "[x c y]");
  call("setnth", {number(4), a, word("w")});
  EXPECT_EQ(printed(tail), "[x c y w]");
  EXPECT_EQ(countOf(a), 2u);
  EXPECT_EQ(stackTop(), base);
}

TEST_F(ListsTest, SetitemReleasesTheReplacedItem) {
  Value& a = read("[p] q");
  Value inner = *nodeSlots(a.data);
  ASSERT_EQ(inner.type, T_LIST);
  EXPECT_EQ(countOf(inner), 1u);
  call("setitem", {number(1), a, word("z")});
  EXPECT_EQ(countOf(inner), 0u);
  EXPECT_EQ(printed(a), "[z q]");
}

TEST_F(ListsTest, NewListsShareTheirItems) {
  Value& a = read("[p] q");
  Value inner = *nodeSlots(a.data);
  call("fput", {word("x"), a});
  EXPECT_NE(reg_result.data, a.data);
  EXPECT_EQ(countOf(reg_result), 1u);
  EXPECT_EQ(countOf(inner), 2u);
  EXPECT_EQ(countOf(a), 1u);
  // A dropped result keeps its items counted until its vector is collected.
  clearValue(&reg_result);
  EXPECT_EQ(countOf(inner), 2u);
  recycle();
  EXPECT_EQ(countOf(inner), 1u);
  call("reverse", {a});
  EXPECT_EQ(printed(reg_result), "[q [p]]");
  EXPECT_EQ(countOf(inner), 2u);
}

TEST_F(ListsTest, ErrorsLeaveNoStrayReference) {
  Value& a = read("a b");
  EXPECT_EQ(raised("removeitem", {word("z"), a}), ERR_ITEM_NOT_FOUND);
  EXPECT_EQ(raised("insertitem", {number(3), a, word("x")}), ERR_ITEM_NOT_FOUND);
  EXPECT_EQ(raised("setitem", {number(4), a, a}), ERR_DOES_NOT_LIKE_RESULT);
  EXPECT_EQ(countOf(a), 1u);
  EXPECT_EQ(raised("item", {number(3), a}), ERR_TOO_FEW_ITEMS_SECOND);
  EXPECT_EQ(reg_second.data, a.data);  // the message names the list
  EXPECT_EQ(countOf(a), 2u);
  clearValue(&reg_second);
  EXPECT_EQ(countOf(a), 1u);
}

TEST_F(ListsTest, NaryInputsAreReadInPlaceAndPopped) {
  Value& a = read("x [y]");
  Value inner = nodeSlots(a.data)[1];
  call("sentence", {a, word("z"), Value{0, 0, 0}});
  EXPECT_EQ(printed(reg_result), "[x [y] z]");
  EXPECT_EQ(stackTop(), base);
  EXPECT_EQ(countOf(inner), 2u);
  call("list", {});
  EXPECT_EQ(reg_result.type, T_LIST);
  EXPECT_EQ(nodeTable[reg_result.data].length, 0);
  call("sentence", {Value{0, 0, 0}, Value{0, 0, 0}});
  EXPECT_EQ(reg_result.type, T_EMPTY);
  call("word", {word("ab"), number(12), a});
  EXPECT_EQ(std::string(valueText(&reg_result)), "ab12x [y]");
  EXPECT_EQ(stackTop(), base);
}

// fput onto a list that starts its vector shares the vector: the lists are
// views of one block, which the collector moves as a whole, and slots that
// no list reaches any more let go of their items.
TEST_F(ListsTest, SharedVectorsMoveTogetherAndLetGoOfUnreachedSlots) {
  uint32_t nodesBefore = freeNodeCount;
  Value& garbage = read("g h i j k");
  Value& a = read("a b c d");
  Value& inner = read("p");
  call("fput", {inner, a});
  Value& b = held.emplace_back();
  moveValue(&reg_result, &b);
  call("fput", {word("x"), b});
  Value& c = held.emplace_back();
  moveValue(&reg_result, &c);
  ASSERT_TRUE(isView(a.data) && isView(b.data) && isView(c.data));
  EXPECT_EQ(nodeShare[b.data].owner, nodeShare[c.data].owner);
  EXPECT_EQ(nodeTable[c.data].vector + 12, nodeTable[b.data].vector);
  EXPECT_EQ(countOf(inner), 2u);
  clearValue(&garbage);
  recycle();  // the block below goes: the shared one slides down
  EXPECT_EQ(printed(a), "[a b c d]");
  EXPECT_EQ(printed(b), "[[p] a b c d]");
  EXPECT_EQ(printed(c), "[x [p] a b c d]");
  clearValue(&b);
  clearValue(&c);
  recycle();
  EXPECT_EQ(countOf(inner), 1u);  // only the test holds it now
  EXPECT_EQ(printed(a), "[a b c d]");
  // Once a is the lowest list again, fput shares the freed slot.
  call("fput", {word("y"), a});
  EXPECT_EQ(nodeShare[reg_result.data].owner, nodeShare[a.data].owner);
  EXPECT_EQ(printed(reg_result), "[y a b c d]");
  clearValue(&reg_result);
  for (Value& v : held) clearValue(&v);
  recycle();
  EXPECT_EQ(freeNodeCount, nodesBefore);
}

// When the arena runs short, the last pass before "Out of Space" cuts shared
// vectors down to their used slots; the lists on them read as before.
TEST_F(ListsTest, SpareSlotsOfSharedVectorsGoBackWhenTheArenaRunsShort) {
  Value& list = read("1 2 3 4");
  Value& older = held.emplace_back();  // a second list on the vector
  for (int k = 5; k <= 40; ++k) {
    call("fput", {number(k), list});
    moveValue(&reg_result, &list);
    if (k == 20) copyValue(&list, &older);
  }
  uint32_t holder = nodeShare[list.data].owner;
  ASSERT_NE(holder, 0u);
  ASSERT_GT(nodeTable[holder].length, 40);
  std::string before = printed(list);
  uint32_t bytes = kernelParams.arenaFree;
  EXPECT_TRUE(packingPassFreed());
  EXPECT_GT(kernelParams.arenaFree, bytes);
  EXPECT_EQ(nodeTable[holder].length, 40);
  EXPECT_EQ(printed(list), before);
  call("fput", {number(41), list});
  std::string expected = before;
  expected.replace(0, 1, "[41 ");
  EXPECT_EQ(printed(reg_result), expected);
  // A block that fits only in the spare slots: it is had, not refused.
  for (int k = 42; k <= 30000; ++k) {
    call("fput", {number(k), reg_result});
    moveValue(&reg_result, &list);
    copyValue(&list, &reg_result);
  }
  uint32_t spare = 12u * static_cast<uint32_t>(nodeTable[holder].length - 30000);
  ASSERT_GT(spare, 100000u);
  EXPECT_EQ(printed(older).substr(0, 4), "[20 ");
  clearValue(&older);
  Value& block = held.emplace_back();
  newList(&block, static_cast<int32_t>((kernelParams.arenaFree + spare / 2) / 12), T_LIST);
  call("count", {list});
  EXPECT_EQ(numberOf(reg_result), 30000);
  // The one list left on the packed vector owns it now: the holder is free.
  EXPECT_FALSE(isView(list.data));
  EXPECT_EQ(nodeTable[holder].kind, T_FREE);
  call("last", {list});
  EXPECT_EQ(numberOf(reg_result), 4);
}

// Random fput, lput, sentence, butfirst, setitem and collections against a
// plain model in which every primitive but butfirst copies and setitem
// writes into what butfirst shares: any slot shared wrongly shows up as a
// list that reads differently from its model.
TEST_F(ListsTest, SharingReadsAsCopyingUnderRandomEdits) {
  struct Model {
    std::shared_ptr<std::vector<int>> items;
    size_t from;
    Value* value;
  };
  auto text = [](const Model& m) {
    std::string out = "[";
    for (size_t i = m.from; i < m.items->size(); ++i) {
      if (i > m.from) out += ' ';
      out += std::to_string((*m.items)[i]);
    }
    out += ']';
    return out;
  };
  std::vector<Model> pool;
  auto keep = [&](std::vector<int> items, size_t from) {
    Value& v = held.emplace_back();
    moveValue(&reg_result, &v);
    pool.push_back(Model{std::make_shared<std::vector<int>>(std::move(items)), from, &v});
  };
  read("1 2 3 4 5");
  moveValue(&held.back(), &reg_result);
  keep({1, 2, 3, 4, 5}, 0);
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int step = 0; step < 3000; ++step) {
    Model m = pool[next(static_cast<uint32_t>(pool.size()))];
    std::vector<int> items(m.items->begin() + static_cast<long>(m.from), m.items->end());
    int k = step + 100;
    switch (next(7)) {
      case 0:
      case 1:
        call("fput", {number(k), *m.value});
        items.insert(items.begin(), k);
        keep(items, 0);
        break;
      case 2:
        call("lput", {number(k), *m.value});
        items.push_back(k);
        keep(items, 0);
        break;
      case 3: {
        Model other = pool[next(static_cast<uint32_t>(pool.size()))];
        call("sentence", {*m.value, *other.value});
        items.insert(items.end(), other.items->begin() + static_cast<long>(other.from), other.items->end());
        keep(items, 0);
        break;
      }
      case 4:
        if (items.size() < 2) break;
        call("butfirst", {*m.value});
        {
          Value& v = held.emplace_back();
          moveValue(&reg_result, &v);
          pool.push_back(Model{m.items, m.from + 1, &v});
        }
        break;
      case 5: {
        uint32_t n = next(static_cast<uint32_t>(items.size() + 1)) + 1;
        call("setitem", {number(n), *m.value, number(k)});
        if (n > items.size())
          m.items->push_back(k);
        else
          (*m.items)[m.from + n - 1] = k;
        break;
      }
      default:
        if (pool.size() > 8) {
          size_t drop = next(static_cast<uint32_t>(pool.size()));
          clearValue(pool[drop].value);
          pool.erase(pool.begin() + static_cast<long>(drop));
        }
        if (next(4) == 0) recycle();
        break;
    }
    if (step % 100 != 0 && step != 2999) continue;
    for (const Model& each : pool) ASSERT_EQ(printed(*each.value), text(each)) << "step " << step;
  }
  size_t views = 0;
  for (const Model& each : pool) views += each.value->type == T_LIST && isView(each.value->data);
  EXPECT_GT(views, pool.size() / 4);  // the walk did share
  EXPECT_EQ(stackTop(), base);
}

TEST_F(ListsTest, ListsLongerThanSixteenBitCountsAreCounted) {
  call("makelist", {number(40000)});
  Value& big = held.emplace_back();
  moveValue(&reg_result, &big);
  call("count", {big});
  EXPECT_EQ(numberOf(reg_result), 40000);
  call("butlast", {big});
  call("count", {reg_result});
  EXPECT_EQ(numberOf(reg_result), 39999);
}

TEST_F(ListsTest, WordsCutFromLongWordsSurviveCompaction) {
  std::string text(200, 'k');
  text += "tail";
  Value& w = held.emplace_back();
  makeWordValue(T_WORD, text.c_str(), &w);
  ASSERT_EQ(w.type, T_STRING);
  call("butfirst", {w});
  collectPass();
  EXPECT_EQ(std::string(valueText(&reg_result)), text.substr(1));
  call("last", {w});
  EXPECT_EQ(std::string(valueText(&reg_result)), "l");
}

TEST_F(ListsTest, ReadmemoryReadsNativeBytesWithoutATerminator) {
  static const char bytes[] = "a [b c]xyz";
  call("readmemory", {number(static_cast<double>(reinterpret_cast<uintptr_t>(bytes))), number(7)});
  EXPECT_EQ(printed(reg_result), "[a [b c]]");
  call("readmemory", {number(0), number(0)});
  EXPECT_EQ(reg_result.type, T_EMPTY);
  EXPECT_EQ(raised("readmemory", {number(0), number(3)}), ERR_DOES_NOT_LIKE_RESULT);
}

TEST_F(ListsTest, DoubleByteCharactersAreNeverSplit) {
  dbcsMode = 1;
  const char text[] = {'\x82', '\xa0', 'b', '\x88', '\x9f', '\0'};
  Value& w = held.emplace_back();
  makeWordValue(T_WORD, text, &w);
  call("count", {w});
  EXPECT_EQ(numberOf(reg_result), 3);
  call("first", {w});
  EXPECT_EQ(std::string(valueText(&reg_result)), std::string(text, 2));
  call("last", {w});
  EXPECT_EQ(std::string(valueText(&reg_result)), std::string(text + 3, 2));
  call("item", {number(2), w});
  EXPECT_EQ(std::string(valueText(&reg_result)), "b");
  call("ascii", {w});
  EXPECT_EQ(numberOf(reg_result), 0x82 + 256 * 0xa0);
  call("char", {number(0x82 + 256 * 0xa0)});
  EXPECT_EQ(std::string(valueText(&reg_result)), std::string(text, 2));
  dbcsMode = 0;
  call("char", {number(0x82 + 256 * 0xa0)});
  EXPECT_EQ(std::string(valueText(&reg_result)), "\x82");
}

// The console's locale cannot be chosen from a transcript: a comma as the
// decimal separator is set here.
TEST_F(ListsTest, NumberTextAlwaysHasAPoint) {
  decimalChar = ',';
  call("numtostring", {number(2.5)});
  EXPECT_EQ(std::string(valueText(&reg_result)), "2.5");
  call("stringtonum", {word("2.5")});
  EXPECT_EQ(reg_result.type, T_NUMBER);
  EXPECT_EQ(numberOf(reg_result), 2.5);
  call("count", {number(0.5)});
  EXPECT_EQ(numberOf(reg_result), 3);
  decimalChar = '.';
  call("stringtonum", {word("2.5")});
  EXPECT_EQ(numberOf(reg_result), 2.5);
}

}  // namespace
