// The printer: Values back to Logo text, through one replaceable writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/values/value.h"

using TextWriter = void (*)(const Value* text);
using Printer = void (*)(const Value* v);

struct PrintTable {
  Printer printers[8];  // by type, T_EMPTY to T_STRING
  int32_t hexTraceNumbers;
  int32_t hexNumbers;
  int32_t textCut;
  int32_t traceFlag;
  TextWriter textWriter;
  int32_t CatchLevel;
  const char* messageTableText;
};

extern PrintTable printTable;
// The printer's own state beside the table: whether words are written
// with their bars, and the word a capture is building.
struct PrinterState {
  int32_t barsFlag;
  Value captureValue;
  uint32_t captureLength;
};

extern PrinterState printer;

// Resets the table, the flags and the writer (start-up).
void initPrinter();

void writeText(const char* text);
void printValue(const Value* v);
void printContents(const Value* v);

void beginCapture();
void endCapture(Value* dst);
void makeTextValue(Value* dst, uint32_t length);
void printToWord(Value* v);

void channelWriter(const Value* text);
void captureWriter(const Value* text);
void errorTextWriter(const Value* text);
void coreErrorTextWriter(const Value* text);

// Installs an error-text writer with the shared byte count at 0, and ends
// it: terminator stored, channelWriter back, textCut cleared.
void beginErrorText(TextWriter writer);
void endErrorText();
