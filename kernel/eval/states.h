// The evaluator's 87 states, defined once. Each row is (number, label,
// handler): the number is what continuation entries hold, the label names
// the state in code and diagnostics, the handler is the routine of
// kernel/eval/machine.h that runs it. States 0-8 are the token types, 14-41
// the special-form codes, 42-86 continuations; 9, 10, 46 and 62 are unused
// (an element of a type above 8 in an instruction list lands on 9).
#pragma once

#include <cstdint>

// Each row is handed to whatever macro is passed as X, so one list can yield several tables that
// agree; here it yields the S_ constants. Handlers chain by pushing the number of the state that
// is to follow and then starting a list. For "carefully", state 25 pushes 60 and runs the first
// list; when 60 comes up after an error, its handler pushes 50 and runs the second list. Several
// numbers may share one routine, as 49 and 50 share stateFinishValue and 44 and 82 share
// stateEndOfBody, yet they stay distinct as stack entries.
#define LOGO_STATES(X)                                   \
  X(0, LiteralEmpty, stateLiteral)                       \
  X(1, LiteralList, stateLiteral)                        \
  X(2, LiteralNumber, stateLiteral)                      \
  X(3, LiteralBoolean, stateLiteral)                     \
  X(4, QuotedWord, stateQuotedWord)                      \
  X(5, DottedWord, stateDottedWord)                      \
  X(6, WordCall, stateWordCall)                          \
  X(7, LongWord, stateLongWord)                          \
  X(8, DotList, stateDotList)                            \
  X(9, Unused9, stateStrayElement)                       \
  X(10, Unused10, stateStrayElement)                     \
  X(11, Boot, stateBoot)                                 \
  X(12, EvalListEntry, stateEvalListEntry)               \
  X(13, CallbackEntry, stateCallbackEntry)               \
  X(14, Run, stateRun)                                   \
  X(15, If, stateIf)                                     \
  X(16, IfElse, stateIfElse)                             \
  X(17, Repeat, stateRepeat)                             \
  X(18, Stop, stateStop)                                 \
  X(19, Output, stateOutput)                             \
  X(20, Let, stateLet)                                   \
  X(21, Dispatch, stateDispatch)                         \
  X(22, Selectq, stateSelectq)                           \
  X(23, Ask, stateAsk)                                   \
  X(24, WaitUntil, stateWaitUntil)                       \
  X(25, Carefully, stateCarefully)                       \
  X(26, UnwindProtect, stateUnwindProtect)               \
  X(27, Pause, statePause)                               \
  X(28, ProcessStart, stateProcessStart)                 \
  X(29, ProcessEnd, stateProcessEnd)                     \
  X(30, CloseParen, stateCloseParen)                     \
  X(31, OpenParen, stateOpenParen)                       \
  X(32, Co, stateCo)                                     \
  X(33, Goto, stateGoto)                                 \
  X(34, Loop, stateLoop)                                 \
  X(35, Dotimes, stateDotimes)                           \
  X(36, Dolist, stateDolist)                             \
  X(37, Lock, stateLock)                                 \
  X(38, Unlock, stateUnlock)                             \
  X(39, Askl, stateAskl)                                 \
  X(40, CoreCore, stateCoreCore)                         \
  X(41, DotPrim, stateDotPrim)                           \
  X(42, AfterInstruction, stateAfterInstruction)         \
  X(43, AfterInput, stateAfterInput)                     \
  X(44, EndOfBody, stateEndOfBody)                       \
  X(45, RepeatStep, stateRepeatStep)                     \
  X(46, Unused46, stateUnusedContinuation)               \
  X(47, EndCommandList, stateEndCommandList)             \
  X(48, EndExpressionList, stateEndExpressionList)       \
  X(49, FinishValue, stateFinishValue)                   \
  X(50, FinishListValue, stateFinishValue)               \
  X(51, EndProtected, stateEndProtected)                 \
  X(52, PausePrompt, statePausePrompt)                   \
  X(53, TopPrompt, stateTopPrompt)                       \
  X(54, BreakPrompt, stateBreakPrompt)                   \
  X(55, BreakThenPrimitive, stateBreakThenPrimitive)     \
  X(56, BreakThenProcedure, stateBreakThenProcedure)     \
  X(57, PairValue, statePairValue)                       \
  X(58, LetStep, stateLetStep)                           \
  X(59, ReturnFromEntry, stateReturnFromEntry)           \
  X(60, CarefullyDone, stateCarefullyDone)               \
  X(61, AskDone, stateWithinDone)                        \
  X(62, Unused62, stateUnusedContinuation)               \
  X(63, LoopStep, stateLoopStep)                         \
  X(64, DotimesStart, stateDotimesStart)                 \
  X(65, DotimesStep, stateDotimesStep)                   \
  X(66, DolistStart, stateDolistStart)                   \
  X(67, DolistStep, stateDolistStep)                     \
  X(68, ProcessBodyDone, stateProcessBodyDone)           \
  X(69, LockDone, stateWithinDone)                       \
  X(70, AsklDone, stateWithinDone)                       \
  X(71, CoreDone, stateWithinDone)                       \
  X(72, BootDone, stateBootDone)                         \
  X(73, PrimDone, stateWithinDone)                       \
  X(74, ReturnFromCallback, stateReturnFromCallback)     \
  X(75, ParenDone, stateParenDone)                       \
  X(76, NaryInput, stateNaryInput)                       \
  X(77, ProtectCleanup, stateProtectCleanup)             \
  X(78, WaitTest, stateWaitTest)                         \
  X(79, WaitRetry, stateWaitRetry)                       \
  X(80, UnlockDone, stateWithinDone)                     \
  X(81, ProtectDone, stateProtectDone)                   \
  X(82, EndOfTailBody, stateEndOfBody)                   \
  X(83, AfterTraceStart, stateAfterTraceStart)           \
  X(84, ReturnAfterTrace, stateReturnAfterTrace)         \
  X(85, TraceEndDone, stateTraceEndDone)                 \
  X(86, TraceStartDone, stateTraceStartDone)

// The underlying type is fixed at 32 bits, so a state number fits an integer cell of the stack:
// seedAndLink stores S_ProcessStart as the data of a T_INT value for the new Process to begin
// with.
enum EvalState : int32_t {
// The row X(28, ProcessStart, stateProcessStart) becomes S_ProcessStart = 28. The handler argument
// is dropped, so this header needs no declaration of the routines. Values come from the number
// column and not from the row's position, and an enum accepts two equal values without complaint,
// so a number used twice would not be caught here.
#define LOGO_STATE_ENUM(number, label, handler) S_##label = number,
  LOGO_STATES(LOGO_STATE_ENUM)
#undef LOGO_STATE_ENUM
};

// Written by hand, not derived from the list: it must stay one above the highest number, 86 + 1.
// The unused numbers keep rows of their own, so the list covers 0 to 86 without a gap.
constexpr int32_t kStateCount = 87;

// The states a T_SPECIAL binding may name: the special forms, which are
// 14 to 41 without the start and end of a launched Process.
constexpr bool isSpecialFormState(uint32_t state) {
  // This is a test on numeric order, so it holds only while the special forms stay together
  // between S_Run and S_DotPrim; a form numbered outside that range would be refused. The range
  // has 28 numbers, and leaving out 28 and 29 accepts 26: 20 (Let) passes, while 13, 28 and 42 do
  // not. The parameter is unsigned, so a negative number converted to it becomes very large and
  // fails the upper bound.
  return state >= S_Run && state <= S_DotPrim && state != S_ProcessStart && state != S_ProcessEnd;
}

