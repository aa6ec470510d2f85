// The one road of every failure: the error codes, what a raise throws and
// the raisers every layer calls, the value store included. A raise first
// composes the message, then transfers from the one throw in raise.cpp.
// Composing needs the printer and the message table, which sit above the
// value store, so this header does not reach up to them: the text layer
// installs its composer here at start-up (resetMessageTable) and a raise
// calls it through one pointer. Until then a raise only transfers its
// code. The indirect call lies on the failing path alone; the paths that
// do not fail pay nothing.
#pragma once

struct Value;

// The message of each code is a template (kernel/text/errors.cpp) whose
// placeholders the registers fill: a code's name ends in the register its
// message prints, _RESULT for ! (reg_result), _SECOND for # (reg_second)
// and _COND for ~ (reg_cond). @ is always the word being called.
enum ErrorCode : int {
  ERR_STRMAKE = 0,
  ERR_STRIN = 1,
  ERR_STOP = 2,
  ERR_HAS_NO_VALUE_RESULT = 3,
  ERR_WHAT_TO_DO_RESULT = 4,
  ERR_DIDNT_REPORT_SECOND = 5,
  ERR_NEEDS_MORE = 6,
  ERR_DONT_KNOW_HOW = 7,
  ERR_NOT_TRUE_FALSE_COND = 8,
  ERR_DOES_NOT_LIKE_RESULT = 9,
  ERR_DOES_NOT_LIKE_SECOND = 10,
  ERR_DOES_NOT_LIKE_COND = 11,
  ERR_ONLY_IN_PROC = 12,
  ERR_OUT_OF_SPACE = 13,
  ERR_MISSING_OPEN_SECOND = 14,
  ERR_ITEM_NOT_FOUND = 15,
  ERR_MISSING_CLOSE_SECOND = 16,
  ERR_ALREADY_USED_SECOND = 17,
  ERR_PAREN_PLACE = 18,
  ERR_TOO_MUCH_PARENS = 19,
  ERR_NO_NEW_PROCESS = 20,
  ERR_SYSTEM = 21,
  ERR_DIVIDE_BY_ZERO = 22,
  ERR_TOO_FEW_ITEMS_SECOND = 23,
  ERR_MISSING_BAR_SECOND = 24,
  ERR_INVALID_INPUT_RESULT = 25,
  ERR_CONTINUE = 26,
  ERR_STRCO = 27,
};

// What a raise throws; each evaluate level catches it where it resumes its
// catch level. Never thrown through a native frame.
struct LogoError {
  int code;
};

// Composes the error texts of the current Process for the code and
// transfers to the current catch level, with the registers as they stand.
[[noreturn]] void raiseError(int code);
// The same, after copying `offending` into the register that the code's
// message prints (the code's name says which): the raiser of a bad value.
[[noreturn]] void raiseErrorWith(ErrorCode code, const Value* offending);
// Transfers a code whose texts are already composed, as an error that a
// nested level took up and hands on; the raisers end here.
[[noreturn]] void transferError(int code);

// Fills the register for `offending` (when not null), composes both error
// texts, records the code and gives the code to raise, which a killed
// object turns into ERR_STOP.
using ErrorComposer = int (*)(int code, const Value* offending);
void installErrorComposer(ErrorComposer composer);
