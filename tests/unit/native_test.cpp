// Native calls and callbacks against the test library: callback records
// built here with the kernel's own SymbolIds, the library table and its
// release at shut-down, texts that stay put while Logo runs inside a call,
// and callbacks from a foreign thread.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "host/callbacks.h"
#include "host/kernel_init.h"
#include "host/startup.h"
#include "kernel/symbols/symbols.h"
#include "tests/unit/test_kernel.h"

namespace fs = std::filesystem;

namespace {

std::string decimal(const void* address) { return std::to_string(reinterpret_cast<uintptr_t>(address)); }

class NativeTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    record[1] = static_cast<intptr_t>(internSymbol("sys"));
    for (int slot = 0; slot < 4; ++slot) {
      std::string name(1, 's');
      name += std::to_string(slot);
      record[2 + slot] = static_cast<intptr_t>(internSymbol(name.c_str()));
    }
  }
  // Binds the test library's functions and defines the slot procedures,
  // then types the lines; the output without prompts.
  std::string run(std::vector<std::string> lines) {
    std::vector<std::string> all = {
        "dllprim \"ntcall \"" NATIVE_TEST_LIBRARY " \"nt_call 260",
        "dllprim \"ntlast \"" NATIVE_TEST_LIBRARY " \"nt_last 0",
        "dllprim \"ntthread \"" NATIVE_TEST_LIBRARY " \"nt_call_from_thread 1",
        "dllprim \"ntafter \"" NATIVE_TEST_LIBRARY " \"nt_text_after 3",
        "dllprim \"ntwndproc \"" NATIVE_TEST_LIBRARY " \"nt_wndproc 1",
    };
    all.insert(all.end(), lines.begin(), lines.end());
    return typeWithoutPrompts(all);
  }
  std::string rec() const { return decimal(record); }
  intptr_t record[6] = {0, 0, 0, 0, 0, 0};
};

// ---- Thunks ----------------------------------------------------------------

TEST_F(NativeTest, AThunkRunsItsSlotsProcedureWithTheArgumentWords) {
  std::string out = run({
      "define \"sys \"s3 [r a] [output sum :a difference :r " + rec() + "]",
      "define \"sys \"s1 [r a b c] [output (sum :a :b :c)]",
      // Slot 3, variant 1: two words, the record and 101.
      "send word ntcall getobjectcall 3 1 2 " + rec() + " 100 \"/",
      // Three inputs from an entry of 16 words: the first three.
      "send word ntcall getobjectcall 1 15 16 " + rec() + " 10 \"/",
      // More inputs than the entry has words: the rest read 0.
      "send word ntcall getobjectcall 1 0 1 " + rec() + " 10 \"/",
  });
  EXPECT_EQ(out, "101/36/0/");
}

// The entries are made once, from a fixed stock per argument count: each
// must be an entry of its own, the last thunk included.
TEST_F(NativeTest, EveryEntryIsItsOwnAndTheLastThunkRunsTheLastSlot) {
  std::set<void*> addresses;
  for (int slot = 0; slot < kThunkSlots; ++slot)
    for (int variant = 0; variant < kThunkVariants; ++variant) addresses.insert(callbackThunk(slot, variant));
  for (int n = 0; n < kCallbackEntries; ++n) addresses.insert(callbackEntry(n));
  addresses.insert(windowProcEntry());
  EXPECT_EQ(addresses.size(), static_cast<size_t>(kThunkSlots * kThunkVariants + kCallbackEntries + 1));
  EXPECT_EQ(addresses.count(nullptr), 0u);

  intptr_t wide[2 + kThunkSlots] = {0, record[1]};
  wide[2 + 63] = static_cast<intptr_t>(internSymbol("s63"));
  std::string out = run({
      "define \"sys \"s63 [r a b] [output sum :a :b]",
      "send word ntcall getobjectcall 63 15 16 " + decimal(wide) + " 0 \"/",
  });
  EXPECT_EQ(out, "3/");  // the words after the record: 1 and 2
}

TEST_F(NativeTest, ACallbacksOutputIsTruncatedTowardZero) {
  const char* const cases[][2] = {
      {"[output 3.7]", "3"}, {"[output -3.7]", "-3"}, {"[]", "0"},
      {"[output \"12]", "12"}, {"[output [1 2]]", "0"}, {"[output 4294967296]", "4294967296"},
  };
  for (const auto& c : cases) {
    std::string out = run({std::string("define \"sys \"s0 [r] ") + c[0],
                           "send word ntcall getobjectcall 0 0 1 " + rec() + " 0 \"/"});
    EXPECT_EQ(out, std::string(c[1]) + "/") << c[0];
  }
}

TEST_F(NativeTest, CallbacksNest) {
  std::string out = run({
      "define \"sys \"s0 [r a] [output sum :a 1]",
      "define \"sys \"s2 [r a] [output sum 1000 ntcall getobjectcall 0 1 2 :r :a]",
      "send word ntcall getobjectcall 2 1 2 " + rec() + " 40 \"/",
  });
  EXPECT_EQ(out, "1043/");  // 1000 + (40 + 1) + 1 + 1
}

TEST_F(NativeTest, AnErrorEndsTheCallbackWithZeroAndIsTheNativeCallsError) {
  std::string out = run({
      "define \"sys \"s0 [r] [send \"in foo send \"never]",
      "send word ntcall getobjectcall 0 0 1 " + rec() + " 0 \"/",
      "send word ntlast \"/",
  });
  EXPECT_EQ(out, "inI don't know how to foo in s0\r\n0/");
}

TEST_F(NativeTest, ARecordNamingNoWordIsRefusedAfterTheCall) {
  record[1] = 0x7FFF1234;  // no such SymbolId
  std::string out = run({"send word ntcall getobjectcall 0 0 1 " + rec() + " 0", "send word ntlast \"/"});
  EXPECT_EQ(out, "ntcall does not like 2147422772 as input\r\n0/");
}

TEST_F(NativeTest, TheTraceShowsEachThunkCallback) {
  std::string out = run({
      "define \"sys \"s0 [r] [output 1]",
      "oletrace \"true",
      "send word ntcall getobjectcall 0 0 1 " + rec() + " 0 \"/",
      "oletrace \"false",
      "send word ntcall getobjectcall 0 0 1 " + rec() + " 0 \"/",
  });
  EXPECT_EQ(out, "-> sys s0 " + rec() + "\r\n1/1/");
}

TEST_F(NativeTest, NoLogoRunsForACallFromAnotherThread) {
  std::string out = run({
      "define \"sys \"s0 [r] [send \"ran output 5]",
      "send word ntthread getobjectcall 0 0 \"/",
  });
  EXPECT_EQ(out, "0/");
}

// ---- The other entries -----------------------------------------------------

TEST_F(NativeTest, SetcallbackEntriesRestoreTheirWordsAfterEachCall) {
  std::string out = run({
      "define \"sys \"add [a b] [output sum :a :b]",
      "define \"sys \"other [a b] [output 0]",
      "define \"sys \"rebind [a b] [make \"e setcallback \"sys \"other 2 output 7]",
      "make \"e setcallback \"sys \"rebind 2",
      "send word ntcall :e 2 5 10 \"/",
      "send word ntcall :e 2 5 10 \"/",
      "send word ntcall setcallback \"sys \"add 2 2 5 10 \"/",
  });
  // The "setcallback" inside the first call lasted until it returned.
  EXPECT_EQ(out, "7/7/16/");
}

TEST_F(NativeTest, TheWindowProcedureGetsTheMessageAndFirstParameterUnsigned) {
  std::string out = run({
      "define \"sys \"wndproc1 [h m w l] [send (list :h :m :w :l \"|;|) output -9.5]",
      "send word ntwndproc wndproc1addr \"/",
  });
  EXPECT_EQ(out, "-2 2147483649 4294967295 -2147483648 ;-9/");
}

// ---- Texts stay put while Logo runs inside a call ------------------------------

// Words that hash to the bucket of the word, none of them interned yet.
std::string wordsOfTheBucketOf(const char* word, int count) {
  std::string words;
  for (int i = 0; count > 0; ++i) {
    std::string candidate(1, 'q');
    candidate += std::to_string(i);
    if (symbolHash(candidate.c_str()) != symbolHash(word)) continue;
    words += candidate + " ";
    --count;
  }
  return words;
}

TEST_F(NativeTest, TextsHandedToACallSurviveCollectionAndGrownBuckets) {
  std::string longWord(80, 'x');
  std::string out = run({
      // Garbage below the long word, so that a compaction would slide it.
      "make \"junk [] repeat 200 [make \"junk fput [a b c] :junk] make \"junk []",
      "make \"long word \"" + longWord + " \"y",
      // Reading the names interns them: the word's bucket grows; recycle
      // compacts.
      "make \"names \"|" + wordsOfTheBucketOf("shortword", 150) + "|",
      "define \"sys \"s0 [r] [make \"junk parse :names recycle]",
      "send word ntafter \"shortword getobjectcall 0 0 " + rec() + " \"/",
      "send word ntafter :long getobjectcall 0 0 " + rec() + " \"/",
  });
  EXPECT_EQ(out, "9/81/");
}

// ---- The library table -------------------------------------------------------

bool stillLoaded(const char* path) {
  void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

TEST_F(NativeTest, LoadedLibrariesAreRecordedOnceAndReleasedAtShutdown) {
  run({"dllprim \"len \"libc.so.6 \"strlen 1"});
  EXPECT_EQ(nativeLibraries[0], nullptr);  // already in the process
  // A copy under a name of its own: loaded here, by the kernel alone.
  fs::path copy = fs::temp_directory_path() / ("libnt-" + std::to_string(getpid()) + ".so");
  fs::copy_file(NATIVE_TEST_LIBRARY, copy, fs::copy_options::overwrite_existing);
  std::string bind = "dllprim \"big \"" + copy.string() + " \"nt_big_word 256";
  std::string out = run({bind, bind, "send word equal? big 1099511627776 \"/"});
  EXPECT_EQ(out, "true/");
  EXPECT_NE(nativeLibraries[0], nullptr);
  EXPECT_EQ(nativeLibraries[1], nullptr);
  kernelShutdown();
  EXPECT_FALSE(stillLoaded(copy.c_str()));
  fs::remove(copy);
}

TEST_F(NativeTest, AThirtyThirdLibraryStaysUsable) {
  fs::path folder = fs::temp_directory_path() / ("logo-native-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::vector<std::string> lines;
  for (int i = 0; i < 33; ++i) {
    fs::path copy = folder / ("libnt" + std::to_string(i) + ".so");
    fs::copy_file(NATIVE_TEST_LIBRARY, copy, fs::copy_options::overwrite_existing);
    lines.push_back("dllprim \"f" + std::to_string(i) + " \"" + copy.string() + " \"nt_all_bits 0");
  }
  lines.push_back("send word f32 \"/");
  EXPECT_EQ(typeWithoutPrompts(lines), "-1/");
  for (void* library : nativeLibraries) EXPECT_NE(library, nullptr);
  kernelShutdown();
  EXPECT_FALSE(stillLoaded((folder / "libnt0.so").c_str()));
  EXPECT_TRUE(stillLoaded((folder / "libnt32.so").c_str()));  // unrecorded: loaded for good
  fs::remove_all(folder);
}

}  // namespace
