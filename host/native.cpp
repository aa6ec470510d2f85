// "dllprim" and the calls of DLL primitives: library and entry lookup, the
// bound functions, and the native call with its inputs held in place. Also
// the start arguments, the instance handle, and the two window primitives
// that only record or take their inputs.
#include "host/native.h"

#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "host/ole_calls.h"
#include "host/platform/libraries.h"
#include "host/platform/native_call.h"
#include "host/platform/system.h"
#include "host/prim_helpers.h"
#include "host/startup.h"
#include "kernel/eval/process.h"
#include "kernel/guards.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/values/arena.h"

namespace {

// The data word of a T_DLLPRIM binding indexes this table: a function's
// address does not fit the 32-bit word.
std::vector<void*> boundFunctions;
std::thread::id evaluatorThread;
int32_t nativeCallDepth = 0;
intptr_t messageWindow = 0;

// Bit 8 of a DLL primitive's count: its result is a whole machine word.
constexpr uint32_t kWholeWordResult = 0x100;

uint32_t functionIndex(void* fn) {
  for (size_t i = 0; i < boundFunctions.size(); ++i)
    if (boundFunctions[i] == fn) return static_cast<uint32_t>(i);
  boundFunctions.push_back(fn);
  return static_cast<uint32_t>(boundFunctions.size() - 1);
}

bool isRecorded(void* library) {
  for (void* slot : nativeLibraries)
    if (slot == library) return true;
  return false;
}

// A handle found again gives back the reference the lookup took when the
// table already holds one; a library the process had without the kernel
// keeps its reference, so that it never goes while a binding uses it.
void* foundAgain(void* library) {
  if (library != nullptr && isRecorded(library)) closeNativeLibrary(library);
  return library;
}

// A library the kernel loaded goes into the first empty slot; when the
// table is full it stays loaded, unrecorded, for the life of the process.
void recordLibrary(void* library) {
  for (void*& slot : nativeLibraries) {
    if (slot == nullptr) {
      slot = library;
      return;
    }
  }
}

// A library already in the process is used as it is; a bare name is looked
// for in the boot folder first, then by the system's normal search.
void* findLibrary(const std::string& name) {
  if (void* library = loadedLibrary(name.c_str())) return foundAgain(library);
  std::string path = name;
  if (!namesItsFolder(name.c_str()) && pathExists((bootPrefix + name).c_str()))
    path = bootPrefix + name;
  if (void* library = loadedLibrary(path.c_str())) return foundAgain(library);
  void* library = loadLibrary(path.c_str());
  if (library != nullptr && !isRecorded(foundAgain(library))) recordLibrary(library);
  return library;
}

// A count is 0 to 16 inputs, plus 256 for a whole-word result.
int16_t popInputCount() {
  int32_t count = popInteger();
  if ((count & ~0x1FF) != 0 || (count & 0xFF) > kMaxNativeArguments) rejectInput(&reg_result);
  return static_cast<int16_t>(count);
}

// "dllprim" name library entry count
void primDllprim() {
  int16_t count = popInputCount();
  popWord(&reg_second);  // the entry: ErrorCode 10 shows it
  HeldValue library;
  popWordText(&library.v);
  Value name{0, 0, 0};
  popWord(&name);
  void* handle = findLibrary(valueText(&library.v));
  if (handle == nullptr) raiseErrorWith(ERR_DOES_NOT_LIKE_RESULT, &library.v);
  void* fn = libraryEntry(handle, valueText(&reg_second));
  if (fn == nullptr) raiseErrorWith(ERR_DOES_NOT_LIKE_SECOND, &reg_second);
  Value binding{T_DLLPRIM, static_cast<uint16_t>(count), functionIndex(fn)};
  putProperty(&binding, &name, kernelParams.definitionKey);
  outputNothing();
}

int64_t dllCall(const Value* binding) {
  if (binding->data >= boundFunctions.size()) raiseError(ERR_DONT_KNOW_HOW);
  NativeInputs inputs(static_cast<int>(binding->aux & 0xFF));
  intptr_t words[kMaxNativeArguments];
  for (int i = 0; i < inputs.count(); ++i)
    words[i] = inputs.isText(i) ? reinterpret_cast<intptr_t>(inputs.text(i)) : inputs.word(i);
  Restore<int32_t> depth(nativeCallDepth, nativeCallDepth + 1);
  return callNativeFunction(boundFunctions[binding->data], words, inputs.count(),
                            (binding->aux & kWholeWordResult) != 0);
}

int32_t popArgumentIndex() {
  int32_t i = popInteger();
  if (i < 0 || i >= static_cast<int32_t>(std::size(mainArgs))) rejectInput(&reg_result);
  return i;
}

// "getmainargs" i
void primGetmainargs() { outputNumber(static_cast<double>(mainArgs[popArgumentIndex()])); }

// "setmainargs" i v
void primSetmainargs() {
  intptr_t v = popMachineWord();
  mainArgs[popArgumentIndex()] = v;
  outputNothing();
}

// "getmaininstance"
void primGetmaininstance() { outputAddress(mainInstance); }

// "setmessagewindow" handle: recorded; nothing in the kernel reads it.
void primSetmessagewindow() {
  messageWindow = popMachineWord();
  outputNothing();
}

// "geturl" integer word: takes its inputs and does nothing else.
void primGeturl() {
  HeldValue url;
  popWordText(&url.v);
  popInteger();
  outputNothing();
}

const PrimitiveRow kRows[] = {
    {"setmainargs", 2, PK_ORDINARY, primSetmainargs, nullptr, 0},
    {"getmainargs", 1, PK_ORDINARY, primGetmainargs, nullptr, 0},
    {"getmaininstance", 0, PK_ORDINARY, primGetmaininstance, nullptr, 0},
    {"setmessagewindow", 1, PK_ORDINARY, primSetmessagewindow, nullptr, 0},
    {"geturl", 2, PK_ORDINARY, primGeturl, nullptr, 0},
    {"dllprim", 4, PK_ORDINARY, primDllprim, nullptr, 0},
};

}  // namespace

const PrimitiveTable nativePrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void resetNativeBindings() {
  boundFunctions.clear();
  evaluatorThread = std::this_thread::get_id();
  nativeCallDepth = 0;
  messageWindow = 0;
}

int64_t callNativeBinding(const Value* binding) {
  if (binding->type == T_OLEPRIM) {
    Restore<int32_t> depth(nativeCallDepth, nativeCallDepth + 1);
    return oleCall(binding);
  }
  return dllCall(binding);
}

bool insideNativeCall() { return nativeCallDepth > 0 && std::this_thread::get_id() == evaluatorThread; }

// ---- Inputs of a native call ----------------------------------------------

NativeInputs::NativeInputs(int count) {
  if (count > kMaxNativeArguments) count = kMaxNativeArguments;
  holdSymbolTexts();
  for (int i = count - 1; i >= 0; --i) {
    popValue(&values_[i]);
    if (values_[i].type == T_STRING) pinVector(values_[i].data);
    ++count_;
  }
}

NativeInputs::~NativeInputs() {
  for (Value& v : values_) {
    if (v.type == T_STRING) unpinVector(v.data);
    clearValue(&v);
  }
  releaseSymbolTexts();
}

char* NativeInputs::text(int i) { return const_cast<char*>(valueText(&values_[i])); }

intptr_t NativeInputs::word(int i) {
  if (values_[i].type != T_NUMBER) rejectInput(&values_[i]);
  return truncatedMachineWord(numberOf(values_[i]));
}
