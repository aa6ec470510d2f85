// Error codes, the message table and the one road by which every failure
// leaves the code that found it.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

enum ErrorCode : int {
  ERR_STRMAKE = 0,
  ERR_STRIN = 1,
  ERR_STOP = 2,
  ERR_HAS_NO_VALUE = 3,
  ERR_WHAT_TO_DO = 4,
  ERR_DIDNT_REPORT = 5,
  ERR_NEEDS_MORE = 6,
  ERR_DONT_KNOW_HOW = 7,
  ERR_NOT_TRUE_FALSE = 8,
  ERR_DOES_NOT_LIKE = 9,
  ERR_DOES_NOT_LIKE_2 = 10,
  ERR_DOES_NOT_LIKE_3 = 11,
  ERR_ONLY_IN_PROC = 12,
  ERR_OUT_OF_SPACE = 13,
  ERR_MISSING_OPEN = 14,
  ERR_ITEM_NOT_FOUND = 15,
  ERR_MISSING_CLOSE = 16,
  ERR_ALREADY_USED = 17,
  ERR_PAREN_PLACE = 18,
  ERR_TOO_MUCH_PARENS = 19,
  ERR_NO_NEW_PROCESS = 20,
  ERR_SYSTEM = 21,
  ERR_DIVIDE_BY_ZERO = 22,
  ERR_TOO_FEW_ITEMS = 23,
  ERR_MISSING_BAR = 24,
  ERR_INVALID_INPUT = 25,
  ERR_CONTINUE = 26,
  ERR_STRCO = 27,
};

// What raiseError throws; each evaluate level catches it where it resumes
// its catch level. Never thrown through a native frame.
struct LogoError {
  int code;
};

extern int16_t lastErrorCode;

// Composes the error texts of the current Process, records the code and
// transfers to the current catch level.
[[noreturn]] void raiseError(int code);

// The message table read at start: the word Strings, then key and message
// for each code (57 elements).
extern Value messageTable;
extern const char* const kMessageTableText;

// Reads kMessageTableText into messageTable.
void readMessageTable();
// Forgets the table without releasing it (start-up, after the value store
// is rebuilt); until it is read again, messages come from the built-in text.
void resetMessageTable();
// Writes the message of the code through the current textWriter.
void buildErrorMessage(int code, const Value* called, const Value* context);
// reg_result := the template with ! # @ filled by p, q, r (a captured word).
void fillTemplate(const char* text, const Value* p, const Value* q, const Value* r);
// The code whose key or message equals the word; a word that is neither
// raises "@ does not like ~ as input" with the word as ~.
int codeOfKey(const Value* word);
