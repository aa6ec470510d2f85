// Native calls and callback entries on machine words alone. A call goes
// through a function pointer of its own arity; an entry is one instance of
// a template per (argument count, place), made by the compiler, so no code
// is made at run time and no executable memory is asked of the system.
#include "host/platform/native_call.h"

#include <array>
#include <cstddef>
#include <utility>

// The 32-bit Windows build calls and is called with the convention of the
// Win32 API, where the callee removes its arguments; every other build has
// one C convention, where the caller does.
#if defined(_WIN32) && defined(__i386__)
#define LOGO_CALLEE_CLEANS 1
#define LOGO_NATIVE_ENTRY __attribute__((stdcall))
#else
#define LOGO_CALLEE_CLEANS 0
#define LOGO_NATIVE_ENTRY
#endif

namespace {

template <size_t>
using Word = intptr_t;

// ---- Calls -----------------------------------------------------------------

#if LOGO_CALLEE_CLEANS

// The 32-bit Windows convention has the callee remove its arguments; a
// library function of the C convention leaves them. The call below keeps
// its own stack pointer and puts it back afterwards, so both kinds work.
extern "C" intptr_t callRestoringStack(void* fn, const intptr_t* args, int count) asm("logo_call_restoring_stack");

asm(R"(
    .text
    .p2align 4
    .globl logo_call_restoring_stack
logo_call_restoring_stack:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    leal -4(%ebp), %esp
    popl %esi
    popl %ebp
    ret
)");

intptr_t callWords(void* fn, const intptr_t* args, int count) { return callRestoringStack(fn, args, count); }

#else

// Called as a variadic function: the x86-64 System V convention then tells
// the callee that no vector register holds an argument, which a variadic
// callee (printf, open) reads, and nothing else changes for word arguments.
using WordFunction = intptr_t (*)(...);

template <size_t... I>
intptr_t callWith(void* fn, const intptr_t* args, std::index_sequence<I...>) {
  return reinterpret_cast<WordFunction>(fn)(args[I]...);
}

template <int Count>
intptr_t callOf(void* fn, const intptr_t* args) {
  return callWith(fn, args, std::make_index_sequence<Count>{});
}

using Caller = intptr_t (*)(void*, const intptr_t*);

template <size_t... N>
constexpr auto callersOf(std::index_sequence<N...>) {
  return std::array<Caller, sizeof...(N)>{&callOf<static_cast<int>(N)>...};
}

constexpr auto kCallers = callersOf(std::make_index_sequence<kMaxNativeArguments + 1>{});

intptr_t callWords(void* fn, const intptr_t* args, int count) { return kCallers[count](fn, args); }

#endif

// ---- Entries ---------------------------------------------------------------

// Entries of each argument count: the thunks' 64 and the few named ones
// (the "setcallback" entries, the window procedure) that share a count.
constexpr int kEntriesPerCount = 66;

struct EntryRecord {
  NativeEntryHandler handler;
  intptr_t tag;
};
EntryRecord entryRecords[kMaxNativeArguments + 1][kEntriesPerCount];
int entriesGiven[kMaxNativeArguments + 1];

template <int Count, int Place, typename = std::make_index_sequence<Count>>
struct Entry;

template <int Count, int Place, size_t... I>
struct Entry<Count, Place, std::index_sequence<I...>> {
  static intptr_t LOGO_NATIVE_ENTRY run(Word<I>... words) {
    const intptr_t args[Count + 1] = {words..., 0};
    const EntryRecord& record = entryRecords[Count][Place];
    return record.handler(record.tag, args, Count);
  }
};

template <int Count, size_t... P>
const void* const* entriesOf(std::index_sequence<P...>) {
  static const void* const table[] = {reinterpret_cast<const void*>(&Entry<Count, static_cast<int>(P)>::run)...};
  return table;
}

template <size_t... N>
auto entryTablesOf(std::index_sequence<N...>) {
  return std::array<const void* const*, sizeof...(N)>{
      entriesOf<static_cast<int>(N)>(std::make_index_sequence<kEntriesPerCount>{})...};
}

const auto kEntries = entryTablesOf(std::make_index_sequence<kMaxNativeArguments + 1>{});

}  // namespace

intptr_t callNativeFunction(void* fn, const intptr_t* args, int count, bool wholeWord) {
  intptr_t result = callWords(fn, args, count);
  return wholeWord ? result : static_cast<int32_t>(result);
}

void* makeNativeEntry(int count, NativeEntryHandler handler, intptr_t tag) {
  if (count < 0 || count > kMaxNativeArguments || entriesGiven[count] == kEntriesPerCount) return nullptr;
  int place = entriesGiven[count]++;
  entryRecords[count][place] = EntryRecord{handler, tag};
  return const_cast<void*>(kEntries[count][place]);
}
