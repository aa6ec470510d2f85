// The definition loader: what it takes for a definition and for its end,
// the procedure lists it stores, define and object lines, and the strict
// loader's errors.
#include <cstring>
#include <string>

#include "host/kernel_init.h"
#include "kernel/eval/process.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/loader.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "tests/unit/test_kernel.h"

namespace {

// The printed text is copied into a std::string before the captured value is cleared, so callers
// hold no reference to a Node.
std::string printedContents(const Value* v) {
  beginCapture();
  printContents(v);
  Value out{0, 0, 0};
  endCapture(&out);
  std::string text = valueText(&out);
  clearValue(&out);
  return text;
}

// A stored procedure as "count: inputs and body", or what was found instead.
std::string definition(const char* name, int32_t key = PROP_PRIMITIVE) {
  // Slot 0 of a stored procedure is the input count, followed by the inputs and then the body. For
  // "to square :n" with its repeat line this gives "1: :n repeat 4 [fd :n rt 90]".
  Value w = word(name);
  Value d{0, 0, 0};
  getProperty(&w, &d, key);
  if (d.type == T_NOTHING) return "none";
  if (d.type != T_LIST) return "type " + std::to_string(d.type);
  const Value* counter = nodeSlots(d.data);
  // The count is read straight from data below, so a number that also uses aux cannot be taken as
  // one.
  if (counter->type != T_NUMBER || counter->aux != 0) return "bad counter";
  // A plain struct copy adds no reference. Setting aux to 1 makes it the same list seen from its
  // second slot, past the count, so d alone is cleared.
  Value rest = d;
  rest.aux = 1;
  std::string text = std::to_string(counter->data) + ":";
  // A procedure with no inputs and no body has just the count slot. It reads as "0:" with no
  // trailing space, which the tables rely on.
  if (nodeTable[d.data].length > 1) {
    text += ' ';
    text += printedContents(&rest);
  }
  clearValue(&d);
  return text;
}

// Outcome of a core load; code 0 with empty text means that nothing was raised.
struct Raised {
  int code;
  std::string text;
};

Raised coreLoad(const char* text, int32_t key = PROP_PRIMITIVE) {
  try {
    loadCoreDefinitions(text, key);
  } catch (const LogoError& e) {
    // The message is copied out of the process here, so a later load or restart cannot change what
    // the test compares.
    return Raised{e.code, currentProcess->errorText};
  }
  return Raised{0, ""};
}

class LoaderTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    prepare();
  }

  // A fresh kernel for each case of a table.
  void restart() {
    kernelInit();
    prepare();
  }

 private:
  void prepare() {
    Value sys = word("sys");
    Value name{0, 0, 0};
    objectName(PROP_PRIMITIVE, &name);
    // The name is looked up first, so sys is bound just when the primitive key has no object name
    // yet.
    if (name.type == T_NOTHING) bindObject(&sys, PROP_PRIMITIVE, PROP_PRIMITIVE);
    readMessageTable();
    // Messages that name the running primitive take it from here, as in "fload does not like nope
    // as input".
    currentProcess->callWord = word("fload");
  }
};

// After text is loaded, the procedure called name must read as stored, in the form that
// definition() returns.
struct LoadCase {
  const char* text;
  const char* name;
  const char* stored;
};

// Rows cover where a definition starts and stops. "TO" and "End" match in any case, while "tower",
// "today" and "ending" are not keywords. An indented end stays in the body here, giving "0: end
// b", and a missing end lets the body run to the end of the text. A second "to a" replaces the
// first. A define line whose inputs or body is no list stores nothing, and loading goes on with
// the next line.
const LoadCase kLoads[] = {
    {"to square :n\nrepeat 4 [fd :n rt 90]\nend\n", "square", "1: :n repeat 4 [fd :n rt 90]"},
    {"to square :n\r\nrepeat 4 [fd :n rt 90]\r\nend\r\n", "square", "1: :n repeat 4 [fd :n rt 90]"},
    {"  TO Shout :a :b\nprint :a\n\nprint :b\nEnd\n", "shout", "2: :a :b print :a print :b"},
    {"tower 3\ntoday\n; to x\nprint 1\nto a\nb\nend\nfd 10\n", "a", "0: b"},
    {"tower 3\ntoday\n", "tower", "none"},
    {"to a\nb\nend\nto x\nend\n", "today", "none"},
    {"to a :x\nprint :x\nprint 2", "a", "1: :x print :x print 2"},
    {"to a :x :y", "a", "2: :x :y"},
    {"to a\nending\nend\n", "a", "0: ending"},
    {"to a\n  end\nb\nend\n", "a", "0: end b"},
    {"to a\nprint :[a b] [] [c [d]]\nend\n", "a", "0: print :[a b] [] [c [d]]"},
    {"to a\nb\nend\nto a\nc\nend\n", "a", "0: c"},
    {"to\n", "to", "none"},
    {"define two [a b] [print :a]\n", "two", "2: a b print :a"},
    {"define two [a b]\n  [print :a\n  print :b]\n", "two", "2: a b print :a print :b"},
    {"define none [] []\n", "none", "0:"},
    {"define f x [print 1]\nto g\nend\n", "f", "none"},
    {"define f x [print 1]\nto g\nend\n", "g", "0:"},
    {"define f [x] y\n", "f", "none"},
};

TEST_F(LoaderTest, LoadsTheDefinitionsOfAText) {
  for (const LoadCase& c : kLoads) {
    // Without a fresh kernel, a procedure left by an earlier row could satisfy a later one, or
    // spoil a row that expects "none".
    restart();
    loadDefinitions(c.text);
    EXPECT_EQ(definition(c.name), c.stored) << c.text;
  }
}

// The same indented end that is body text under the primitive key closes the definition here. So a
// stays empty, and the b after it lies outside any definition and is dropped. The tab and capitals
// of the second end make no difference.
TEST_F(LoaderTest, IndentedEndClosesOnlyInAnObjectWithItsOwnNamespace) {
  const char* text = "to a\n  end\nb\nend\nto c\n\tEND\n";
  int32_t own = 300 | OWN_NAMESPACE;
  // loadDefinitions takes no key argument; it stores under whatever definitionKey holds.
  kernelParams.definitionKey = own;
  loadDefinitions(text);
  EXPECT_EQ(definition("a", own), "0:");
  EXPECT_EQ(definition("c", own), "0:");
  EXPECT_EQ(definition("b", own), "none");
}

TEST_F(LoaderTest, DefinitionsGoUnderTheDefinitionKey) {
  kernelParams.definitionKey = 400;
  loadDefinitions("to a\nb\nend\n");
  EXPECT_EQ(definition("a", 400), "0: b");
  EXPECT_EQ(definition("a"), "none");
}

class ObjectLinesTest : public LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    Value proto = word("proto");
    // The prototype uses 500 both as its own key and as the key of its procedures.
    bindObject(&proto, 500, 500);
    // The object line moves definitionKey to 500, so hello is stored with the prototype.
    loadDefinitions("object proto\nto hello\nhi\nend\n");
    Value v = word("seven");
    setNumber(7, &reg_scratch);
    // An object's values are kept under the complement of its key, apart from its procedures: here
    // ~500, and ~key for the copy.
    putProperty(&reg_scratch, &v, ~500);
    // Loading the prototype left the key at 500; without this reset, the tests' own leading
    // definitions would land in proto.
    kernelParams.definitionKey = PROP_PRIMITIVE;
  }
};

TEST_F(ObjectLinesTest, MakeObjectCopiesThePrototypeAndTakesLaterDefinitions) {
  loadDefinitions("make-object obj proto\nto greet\nhey\nend\n");
  Value obj = word("obj");
  Value binding{0, 0, 0};
  getProperty(&obj, &binding, PROP_OBJECT);
  ASSERT_EQ(binding.type, T_OBJECT);
  int32_t key = static_cast<int32_t>(binding.data);
  // A new object has one key for itself and its procedures, so both halves of the binding agree.
  EXPECT_EQ(static_cast<int32_t>(binding.aux), key);
  EXPECT_GE(key, kFirstObjectKey);
  EXPECT_EQ(kernelParams.definitionKey, key);
  EXPECT_EQ(definition("greet", key), "0: hey");
  EXPECT_EQ(definition("greet"), "none");
  // hello was defined on proto before the copy, greet on the new object after it; both are found
  // under the new key.
  EXPECT_EQ(definition("hello", key), "0: hi");
  Value seven = word("seven");
  getProperty(&seven, &binding, ~key);
  EXPECT_EQ(binding.type, T_NUMBER);
  objectName(key, &binding);
  EXPECT_STREQ(valueText(&binding), "obj");
}

// global is defined under the primitive key before the object is made, so a copy from sys would
// show up as "0:" under the new key.
TEST_F(ObjectLinesTest, MakeObjectFromSysCopiesNothing) {
  loadDefinitions("to global\nend\nmake-object fresh sys\n");
  int32_t key = kernelParams.definitionKey;
  EXPECT_NE(key, PROP_PRIMITIVE);
  EXPECT_EQ(definition("global", key), "none");
  EXPECT_EQ(definition("global"), "0:");
}

TEST_F(ObjectLinesTest, ObjectLineSelectsTheProcedureKey) {
  Value clone = word("clone1");
  // The two keys differ on purpose: b must be found under 500, the procedure key, and not under
  // 501.
  bindObject(&clone, 500, 501);
  loadDefinitions("to a\nend\nobject clone1\nto b\nend\nobject sys\nto c\nend\n");
  EXPECT_EQ(definition("a"), "0:");
  EXPECT_EQ(definition("b", 500), "0:");
  EXPECT_EQ(definition("c"), "0:");
  EXPECT_EQ(kernelParams.definitionKey, PROP_PRIMITIVE);
}

struct ObjectErrorCase {
  const char* text;
  const char* message;
};

TEST_F(ObjectLinesTest, ObjectLinesNamingNoObjectAreRefused) {
  const ObjectErrorCase cases[] = {
      {"make-object obj nope\n", "fload does not like nope as input"},
      {"make-object obj [proto]\n", "fload does not like [proto] as input"},
      {"make-object 3 proto\n", "fload does not like 3 as input"},
      {"object nope\n", "fload does not like nope as input"},
      {"object\nproto\n", "fload does not like [] as input"},
  };
  for (const ObjectErrorCase& c : cases) {
    // Read before the load, so that the pool entry where the key search stood can be checked after
    // the failure.
    int32_t next = propertyStore.objectKeySearch;
    try {
      loadDefinitions(c.text);
      // Reached when the load raises nothing, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const LogoError& e) {
      EXPECT_EQ(e.code, ERR_DOES_NOT_LIKE_SECOND) << c.text;
      EXPECT_STREQ(currentProcess->errorText, c.message) << c.text;
    }
    EXPECT_EQ(propertyStore.objectKeyPool[next], 1) << c.text;  // no key is kept
    EXPECT_EQ(kernelParams.definitionKey, PROP_PRIMITIVE);
  }
}

TEST_F(LoaderTest, CoreLoadMakesOnlyProceduresAndListsThem) {
  // The define and object lines must have no effect: d and o stay unknown, and b goes under 600
  // although "object sys" precedes it.
  Raised r = coreLoad("to a\nend\ndefine d [] [x]\nmake-object o sys\nobject sys\nto b :x\nprint :x\nend\n", 600);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(printedContents(&definedNames), "a b");
  EXPECT_EQ(definition("b", 600), "1: :x print :x");
  EXPECT_EQ(definition("d", 600), "none");
  EXPECT_EQ(definition("d"), "none");
  Value o = word("o");
  Value binding{0, 0, 0};
  getProperty(&o, &binding, PROP_OBJECT);
  EXPECT_EQ(binding.type, T_NOTHING);

  // Each core load starts its list of names afresh, so a text without definitions leaves it empty
  // rather than at "a b".
  coreLoad("; nothing here\n", 600);
  EXPECT_EQ(definedNames.type, T_EMPTY);
}

struct CoreErrorCase {
  const char* text;
  int code;
  const char* message;
  const char* listed;  // definedNames after the error
};

// A procedure with unbalanced brackets or bars is listed although it raises the error, and the c
// after it is not reached. A name that is a number or a list is refused before anything is listed
// for it.
const CoreErrorCase kCoreErrors[] = {
    {"to a\nend\nto a\nend\n", ERR_ALREADY_USED_SECOND, "a is already used", "a"},
    {"to b\nprint [1\nend\nto c\nend\n", ERR_MISSING_CLOSE_SECOND, "missing ] in b", "b"},
    {"to b\nprint 1]\nend\n", ERR_MISSING_OPEN_SECOND, "missing [ in b", "b"},
    {"to b\nprint |abc\nend\n", ERR_MISSING_BAR_SECOND, "missing vertical bar in b", "b"},
    {"to 3\nend\n", ERR_INVALID_INPUT_RESULT, "Invalid input 3", ""},
    {"to a\nend\nto [x]\nend\n", ERR_INVALID_INPUT_RESULT, "Invalid input [x]", "a"},
};

TEST_F(LoaderTest, CoreLoadErrorsComeAfterTheDefinitionIsStored) {
  for (const CoreErrorCase& c : kCoreErrors) {
    restart();
    // This must follow restart(), which sets the word back to fload.
    currentProcess->callWord = word("evalcore");
    Raised r = coreLoad(c.text, 700);
    EXPECT_EQ(r.code, c.code) << c.text;
    EXPECT_EQ(r.text, c.message) << c.text;
    EXPECT_EQ(printedContents(&definedNames), c.listed) << c.text;
  }
}

TEST_F(LoaderTest, CoreLoadRefusesANameAlreadyDefinedUnderTheKey) {
  // The first load succeeds and leaves z under 700, so the clash below is with an earlier load,
  // not with the same text.
  EXPECT_EQ(coreLoad("to z\nold\nend\n", 700).code, 0);
  Raised r = coreLoad("to y\nend\nto z\nnew\nend\n", 700);
  EXPECT_EQ(r.code, ERR_ALREADY_USED_SECOND);
  EXPECT_EQ(r.text, "z is already used");
  EXPECT_EQ(definition("z", 700), "0: old");
  // y was stored before the clash and stays listed; z from the first load is not carried over.
  EXPECT_EQ(printedContents(&definedNames), "y");
  // Another key is another namespace.
  EXPECT_EQ(coreLoad("to z\nend\n", 701).code, 0);
}

TEST_F(LoaderTest, CoreLoadStoresTheFaultyProcedure) {
  Raised r = coreLoad("to b\nprint [1\nend\nto c\nend\n", 700);
  EXPECT_EQ(r.code, ERR_MISSING_CLOSE_SECOND);
  // The list left open is closed at the end of the body, so "print [1" is stored as "print [1]"
  // even though the load raises an error.
  EXPECT_EQ(definition("b", 700), "0: print [1]");
  EXPECT_EQ(definition("c", 700), "none");
}

TEST_F(LoaderTest, CoreLoadCountsBracketsAndBarsPerDefinition) {
  // Leftovers of an earlier read: if the loader did not reset them for each definition, this
  // balanced text would be reported as missing a bracket or a bar.
  reader.bracketDepth = 5;
  reader.barMissing = 1;
  EXPECT_EQ(coreLoad("to a\nprint :[a b] [[c]]\nend\n", 700).code, 0);
  EXPECT_EQ(definition("a", 700), "0: print :[a b] [[c]]");
}

}  // namespace
