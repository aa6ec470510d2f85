/* The test library of the Windows-only transcripts: a real COM object made
 * by the system's CoCreateInstance, and calls of the kernel's callback
 * entries with the convention of the Win32 API, as system code makes them
 * (in the 32-bit build the callee removes its arguments). */
#include <objbase.h>
#include <stdint.h>
#include <windows.h>

#define EXPORT __declspec(dllexport)

typedef intptr_t word;

/* The IUnknown of a new instance of the class, in process; 0 when the
 * system has no such class, or when COM was not started on the calling
 * thread (the kernel starts it on its own at boot). */
EXPORT word WINAPI wt_create(const CLSID* class_id) {
  IUnknown* object = NULL;
  if (FAILED(CoCreateInstance(class_id, NULL, CLSCTX_INPROC_SERVER, &IID_IUnknown, (void**)&object)))
    return 0;
  return (word)object;
}

/* The machine word at an address: an interface pointer that a method
 * wrote, whatever the build's word size. */
EXPORT word WINAPI wt_read_word(const word* address) { return *address; }

EXPORT word WINAPI wt_word_size(void) { return sizeof(word); }

/* Each input weighed by its position: any input lost, swapped or cut
 * shows in the sum (all sixteen go on the stack in the 32-bit build, the
 * last twelve in the 64-bit one). */
EXPORT word WINAPI wt_weigh16(word a1, word a2, word a3, word a4, word a5, word a6, word a7, word a8,
                              word a9, word a10, word a11, word a12, word a13, word a14, word a15,
                              word a16) {
  return a1 * 1 + a2 * 2 + a3 * 3 + a4 * 4 + a5 * 5 + a6 * 6 + a7 * 7 + a8 * 8 + a9 * 9 + a10 * 10 +
         a11 * 11 + a12 * 12 + a13 * 13 + a14 * 14 + a15 * 15 + a16 * 16;
}

typedef word(WINAPI* entry16)(word, word, word, word, word, word, word, word, word, word, word, word,
                              word, word, word, word);

/* Calls an entry of sixteen words: first, then 2 to 16. */
EXPORT word WINAPI wt_call16(entry16 fn, word first) {
  return fn(first, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
}

typedef word(WINAPI* method2)(void* self, word a, word b);

/* Calls method slot of an interface with two words, as a client of the
 * interface would (an interface that Logo builds from thunks). */
EXPORT word WINAPI wt_call_method(void** iface, word slot, word a, word b) {
  method2 const* table = *(method2 const**)iface;
  return table[slot](iface, a, b);
}

typedef word(WINAPI* entry1)(word a);

struct thread_call {
  entry1 fn;
  word result;
};

static DWORD WINAPI call_on_thread(void* data) {
  struct thread_call* call = data;
  call->result = call->fn(0);
  return 0;
}

/* Calls fn from a thread of its own: the kernel must not run Logo there. */
EXPORT word WINAPI wt_call_from_thread(entry1 fn) {
  struct thread_call call = {fn, -1};
  HANDLE thread = CreateThread(NULL, 0, call_on_thread, &call, 0, NULL);
  if (thread == NULL) return -2;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return call.result;
}
