/* The test library of the native-call tests: functions that check how
 * arguments arrive, call the kernel's callback entries back with known
 * words, and a COM-style object (a struct whose first word points to its
 * table of methods). Every argument and result is a machine word. */
#include <pthread.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

typedef intptr_t word;

/* Each input weighed by its position: any input lost, swapped or cut
 * shows in the sum. */
word nt_weigh16(word a1, word a2, word a3, word a4, word a5, word a6, word a7, word a8, word a9,
                word a10, word a11, word a12, word a13, word a14, word a15, word a16) {
  return a1 * 1 + a2 * 2 + a3 * 3 + a4 * 4 + a5 * 5 + a6 * 6 + a7 * 7 + a8 * 8 + a9 * 9 +
         a10 * 10 + a11 * 11 + a12 * 12 + a13 * 13 + a14 * 14 + a15 * 15 + a16 * 16;
}

/* The first byte of the text and a number, in that order. */
word nt_text_and_number(const char* text, word n) { return (unsigned char)text[0] * 1000 + n; }

unsigned nt_all_bits(void) { return 0xFFFFFFFFu; }

word nt_big_word(void) { return (word)1 << 40; }

/* Writes into the text it is given: the caller sees the bytes change. */
word nt_upcase(char* text) {
  word n = 0;
  for (; text[n] != 0; ++n)
    if (text[n] >= 'a' && text[n] <= 'z') text[n] = (char)(text[n] - 32);
  return n;
}

static word last_result;

word nt_last(void) { return last_result; }

/* Calls fn with count words: first, then base + 1, base + 2, ... */
word nt_call(void* fn, word count, word first, word base) {
  word a[16];
  a[0] = first;
  for (int i = 1; i < 16; ++i) a[i] = base + i;
  word r;
  switch (count) {
    case 1: r = ((word(*)(word))fn)(a[0]); break;
    case 2: r = ((word(*)(word, word))fn)(a[0], a[1]); break;
    case 3: r = ((word(*)(word, word, word))fn)(a[0], a[1], a[2]); break;
    case 4: r = ((word(*)(word, word, word, word))fn)(a[0], a[1], a[2], a[3]); break;
    case 16:
      r = ((word(*)(word, word, word, word, word, word, word, word, word, word, word, word, word, word,
                    word, word))fn)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10],
                                    a[11], a[12], a[13], a[14], a[15]);
      break;
    default: r = -999; break;
  }
  last_result = r;
  return r;
}

/* Calls fn(record) in the middle, then checks that the text it was given
 * still holds what it held before: its length, or -1 when it changed. */
word nt_text_after(const char* text, void* fn, word record) {
  char* before = strdup(text);
  ((word(*)(word))fn)(record);
  word same = strcmp(before, text) == 0 ? (word)strlen(text) : -1;
  free(before);
  return same;
}

/* A window procedure's call with the top bit set in every argument's
 * 32-bit form. The message is a 32-bit number; a caller may leave anything
 * in the upper half of its 64-bit register, as this one does. */
word nt_wndproc(void* fn) {
  uintptr_t message = (uintptr_t)0x12345678u << 16 << 16 | 0x80000001u;
  return ((word(*)(word, uintptr_t, uintptr_t, word))fn)((word)-2, message, 0xFFFFFFFFu, (word)INT32_MIN);
}

struct thread_call {
  void* fn;
  word result;
};

static void* call_on_thread(void* data) {
  struct thread_call* call = data;
  call->result = ((word(*)(word))call->fn)(0);
  return NULL;
}

/* Calls fn from a thread of its own: the kernel must not run Logo there. */
word nt_call_from_thread(void* fn) {
  struct thread_call call = {fn, -1};
  pthread_t thread;
  if (pthread_create(&thread, NULL, call_on_thread, &call) != 0) return -2;
  pthread_join(thread, NULL);
  return call.result;
}

/* ---- A COM-style object ---------------------------------------------- */

struct nt_object {
  const void* const* methods;
  word base;
};

static word m_base(struct nt_object* self) { return self->base; }

/* The UTF-16 code units of a text, up to the zero unit. */
static word m_units(struct nt_object* self, const uint16_t* text) {
  (void)self;
  word n = 0;
  while (text[n] != 0) ++n;
  return n;
}

static word m_unit_at(struct nt_object* self, const uint16_t* text, word i) {
  (void)self;
  return text[i];
}

static word m_minus_one(struct nt_object* self) {
  (void)self;
  return 0xFFFFFFFF;
}

static word m_slot_number(struct nt_object* self) {
  (void)self;
  return 4;
}

static word m_combine(struct nt_object* self, word a, word b) { return self->base * 100 + a * 10 + b; }

static const void* const methods[8] = {
    (const void*)m_base,        (const void*)m_units,       (const void*)m_unit_at,
    (const void*)m_minus_one,   (const void*)m_slot_number, (const void*)m_slot_number,
    (const void*)m_slot_number, (const void*)m_combine,
};

static struct nt_object object = {methods, 0};

void* nt_object(word base) {
  object.base = base;
  return &object;
}

/* Calls method slot of a COM-style object with two words, as a client of
 * an interface would (an interface that Logo builds from thunks). */
word nt_call_method(void** iface, word slot, word a, word b) {
  const void* const* table = *(const void* const**)iface;
  return ((word(*)(void*, word, word))table[slot])(iface, a, b);
}
