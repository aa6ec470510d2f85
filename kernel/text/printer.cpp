// The printer: Values back to Logo text that reads as the same structure,
// the PrintTable of printers and flags, and the writers that take the text:
// the console channel, a capture into a word, and the error-text fields.
#include "kernel/text/printer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kernel/guards.h"
#include "kernel/hooks.h"
#include "kernel/raise.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/process_view.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"

PrintTable printTable;
PrinterState printer{0, {0, 0, 0}, 0};

namespace {

// The one cell through which plain texts reach the writer.
Value ctextCell{T_CTEXT, 0, 0};

// Error texts keep at most this many bytes; a cut one ends with the mark.
constexpr uint32_t kErrorTextLimit = 253;
const char kCutMark[] = "...";

// The byte count shared by the two error-text writers, and the field the
// composition under way fills.
uint32_t errorTextCount = 0;
TextWriter errorWriter = nullptr;

void write(const Value* v) { printTable.textWriter(v); }

void printByType(const Value* v);

// ---- printers by type ----

void printEmpty(const Value*) {
  writeText("[");
  writeText("]");
}

// A list nesting: the vector being walked, the next index and the first.
struct ListFrame {
  uint32_t node;
  int32_t next;
  int32_t first;
};

// Open lists of every print under way. Nesting is walked with this rather
// than with native recursion, so a list nested as deep as the Node table
// allows prints without exhausting the native stack. A print raised out of
// (an exhausted capture) gives its frames back on the way out.
std::vector<ListFrame> listFrames;

class FrameScope {
 public:
  FrameScope() : base_(listFrames.size()) {}
  ~FrameScope() { listFrames.resize(base_); }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;
  size_t base() const { return base_; }

 private:
  size_t base_;
};

bool isListLike(uint32_t type) { return type == T_LIST || type == T_DOTLIST; }

// Writes the opening of a list (a dotted list's colon first) and starts
// walking it. Once an error text has been cut, nested lists print nothing.
void openList(const Value* list) {
  if (printTable.textCut != 0) return;
  // Every level of an acyclic list needs a Node of its own: more open
  // levels than Nodes means a list that contains itself ("setitem").
  if (listFrames.size() >= kNodeTableSize) raiseError(ERR_OUT_OF_SPACE);
  if (list->type == T_DOTLIST) writeText(":");
  writeText("[");
  int32_t first = static_cast<int32_t>(list->aux);
  listFrames.push_back(ListFrame{list->data, first, first});
}

// Prints the lists opened above `base` to their ends. Element addresses
// are read afresh at each step: a capture that grows may move any vector.
void walkLists(size_t base) {
  while (listFrames.size() > base) {
    ListFrame& frame = listFrames.back();
    if (frame.next >= nodeTable[frame.node].length) {
      listFrames.pop_back();
      writeText("]");
      continue;
    }
    bool first = frame.next == frame.first;
    Value item = nodeSlots(frame.node)[frame.next++];
    if (!first) writeText(" ");
    if (isListLike(item.type)) {
      openList(&item);
    } else {
      printByType(&item);
    }
  }
}

void printList(const Value* v) {
  Value list = *v;
  FrameScope scope;
  openList(&list);
  walkLists(scope.base());
}

// The number as a 32-bit integer by truncation toward zero; beyond 64 bits
// (and for a NaN) the bit pattern of an invalid conversion.
uint32_t truncatedBits(double d) {
  if (!(std::fabs(d) < 9.2e18)) return 0x80000000u;
  return static_cast<uint32_t>(static_cast<int64_t>(d));
}

void printNumber(const Value* v) {
  char buffer[256];
  double d = numberOf(*v);
  if (printTable.hexNumbers != 0) {
    std::snprintf(buffer, sizeof buffer, "%#x", truncatedBits(d));
  } else {
    formatNumber(d, buffer);
  }
  writeText(buffer);
}

void printBoolean(const Value* v) { write(v); }

// A word's text, between bars while printer.barsFlag is set and it needs them.
void printWordText(const Value* v) {
  if (printer.barsFlag != 0 && needsBars(valueText(v))) {
    writeText("|");
    write(v);
    writeText("|");
    return;
  }
  write(v);
}

void printWord(const Value* v) {
  if (printer.barsFlag != 0 && v->data == symbolTable.emptyWordId) {
    writeText("||");
    return;
  }
  printWordText(v);
}

void printString(const Value* v) {
  if (printer.barsFlag != 0 && valueText(v)[0] == '\0') {
    writeText("||");
    return;
  }
  printWordText(v);
}

void printQuoted(const Value* v) {
  writeText("\"");
  printWordText(v);
}

void printDots(const Value* v) {
  writeText(":");
  printWordText(v);
}

// Types without a printer of their own: internal cells that reach a print
// only by mistake or in a debugging aid. Each shows what it is.
void printInternal(const Value* v) {
  char buffer[32];
  switch (v->type) {
    case T_NOTHING:
    case T_FREE:
      return;
    case T_CTEXT:
      write(v);
      return;
    case T_INT:
      std::snprintf(buffer, sizeof buffer, printTable.hexNumbers != 0 ? "%#x" : "%d",
                    static_cast<int32_t>(v->data));
      writeText(buffer);
      return;
    case T_OBJECT: writeText("<object>"); return;
    case T_PRIMITIVE: writeText("<primitive>"); return;
    case T_SPECIAL: writeText("<special>"); return;
    case T_DLLPRIM: writeText("<dllprim>"); return;
    case T_NARY: writeText("<primitive>"); return;
    case T_OLEPRIM: writeText("<oleprim>"); return;
    case T_FRAME: writeText("<frame>"); return;
    case T_CATCH: writeText("<catch>"); return;
    case T_MARK: writeText("<mark>"); return;
    default: writeText("<?>"); return;
  }
}

void printByType(const Value* v) {
  Value item = *v;  // v may lie in a vector that a growing capture moves
  if (item.type < 8) {
    printTable.printers[item.type](&item);
  } else if (item.type == T_DOTLIST) {
    printList(&item);
  } else {
    printInternal(&item);
  }
}

// ---- error texts ----

char* errorField(TextWriter writer) {
  ErrorSite site;
  if (!currentErrorSite(&site)) return nullptr;
  if (writer == errorTextWriter) return site.errorText;
  if (writer == coreErrorTextWriter) return site.coreErrorText;
  return nullptr;
}

void appendErrorText(char* field, const Value* v) {
  if (field == nullptr) return;
  size_t length = std::strlen(valueText(v));
  if (errorTextCount + length > kErrorTextLimit) {
    length = kErrorTextLimit - errorTextCount;
    printTable.textCut = 1;
  }
  std::memcpy(field + errorTextCount, valueText(v), length);
  errorTextCount += static_cast<uint32_t>(length);
}

}  // namespace

void initPrinter() {
  printTable.printers[T_EMPTY] = printEmpty;
  printTable.printers[T_LIST] = printList;
  printTable.printers[T_NUMBER] = printNumber;
  printTable.printers[T_BOOLEAN] = printBoolean;
  printTable.printers[T_QUOTED] = printQuoted;
  printTable.printers[T_DOTS] = printDots;
  printTable.printers[T_WORD] = printWord;
  printTable.printers[T_STRING] = printString;
  printTable.hexTraceNumbers = 0;
  printTable.hexNumbers = 0;
  printTable.textCut = 0;
  printTable.traceFlag = 0;
  printTable.textWriter = channelWriter;
  printTable.CatchLevel = -1;
  printTable.messageTableText = nullptr;
  printer.barsFlag = 0;
  // The value store has just been rebuilt: the old capture is gone with it.
  printer.captureValue = Value{0, 0, 0};
  printer.captureLength = 0;
  errorTextCount = 0;
  errorWriter = nullptr;
  listFrames.clear();
}

void writeText(const char* text) {
  symbolTable.ctextPointer = text;
  printTable.textWriter(&ctextCell);
}

void printValue(const Value* v) {
  if (v->type == T_EMPTY) {
    printEmpty(v);
    return;
  }
  if (v->type == T_LIST) {
    printList(v);
    return;
  }
  printContents(v);
}

void printContents(const Value* v) {
  Value item = *v;
  if (item.type == T_EMPTY) return;
  if (item.type != T_LIST) {
    printByType(&item);
    return;
  }
  for (int32_t i = static_cast<int32_t>(item.aux); i < nodeTable[item.data].length; ++i) {
    if (i > static_cast<int32_t>(item.aux)) writeText(" ");
    printByType(nodeSlots(item.data) + i);
  }
}

void beginCapture() {
  newList(&printer.captureValue, 1, T_STRING);
  nodeText(printer.captureValue.data)[0] = '\0';
  printer.captureLength = 0;
  printTable.textWriter = captureWriter;
}

void endCapture(Value* dst) {
  printTable.textWriter = channelWriter;
  if (printer.captureValue.type != T_STRING) {
    makeTextValue(dst, 0);
    return;
  }
  uint32_t node = printer.captureValue.data;
  nodeText(node)[printer.captureLength] = '\0';
  resizeVector(node, static_cast<int32_t>(printer.captureLength / 12 + 1));
  moveValue(&printer.captureValue, dst);
}

void makeTextValue(Value* dst, uint32_t length) {
  Value text{0, 0, 0};
  int32_t slots = static_cast<int32_t>(length / 12 + 1);
  newList(&text, slots, T_STRING);
  std::memset(nodeText(text.data), 0, 12u * static_cast<uint32_t>(slots));
  moveValue(&text, dst);
}

void printToWord(Value* v) {
  {
    Restore<int32_t> bars(printer.barsFlag, 1);
    beginCapture();
    printValue(v);
  }
  endCapture(v);
}

void channelWriter(const Value* text) {
  if (kernelHooks.channelSend == nullptr) return;
  const char* s = valueText(text);
  kernelHooks.channelSend(s, std::strlen(s));
}

void captureWriter(const Value* text) {
  if (printer.captureValue.type != T_STRING) return;
  Value source = *text;  // its address may move with the resize below
  size_t length = std::strlen(valueText(&source));
  uint32_t node = printer.captureValue.data;
  uint32_t capacity = 12u * static_cast<uint32_t>(nodeTable[node].length);
  if (printer.captureLength + length >= capacity)
    resizeVector(node, static_cast<int32_t>((capacity + length) / 12 + 100));
  std::memcpy(nodeText(node) + printer.captureLength, valueText(&source), length);
  printer.captureLength += static_cast<uint32_t>(length);
}

void errorTextWriter(const Value* text) { appendErrorText(errorField(errorTextWriter), text); }

void coreErrorTextWriter(const Value* text) {
  appendErrorText(errorField(coreErrorTextWriter), text);
}

void beginErrorText(TextWriter writer) {
  // The error ends any capture it cut short (the writer goes back to the
  // channel): its text is let go now, not at the next capture.
  clearValue(&printer.captureValue);
  errorTextCount = 0;
  errorWriter = writer;
  printTable.textCut = 0;
  printTable.textWriter = writer;
}

void endErrorText() {
  char* field = errorField(errorWriter);
  if (field != nullptr) {
    // A cut message says so in its last bytes, within the same limit.
    if (printTable.textCut != 0) std::memcpy(field + kErrorTextLimit - 3, kCutMark, 3);
    field[errorTextCount] = '\0';
  }
  errorWriter = nullptr;
  printTable.textWriter = channelWriter;
  printTable.textCut = 0;
}
