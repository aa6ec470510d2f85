// The component-object services on Windows: OLE started on the evaluator's
// thread, class identifiers through the system's own conversions.
#include "host/platform/com.h"

#include <objbase.h>
#include <ole2.h>

#include <cstring>

#include "host/platform/codepage.h"

namespace {

bool started = false;

}  // namespace

// A failure (another thread model set up already) leaves the calls to the
// objects themselves to report.
void startComRuntime() {
  if (started) return;
  started = SUCCEEDED(OleInitialize(nullptr));
}

void stopComRuntime() {
  if (!started) return;
  OleUninitialize();
  started = false;
}

std::string classIdText(const uint8_t* id) {
  CLSID classId;
  std::memcpy(&classId, id, sizeof classId);
  LPOLESTR wide = nullptr;
  if (FAILED(StringFromCLSID(classId, &wide))) return std::string();
  std::u16string units(reinterpret_cast<const char16_t*>(wide));
  CoTaskMemFree(wide);
  return utf16ToCodePage(units);
}

// CLSIDFromString also takes the name of a registered class ("prog id").
bool readClassId(const char* text, uint8_t* id) {
  std::u16string units = codePageToUtf16(text, std::strlen(text));
  CLSID classId;
  if (FAILED(CLSIDFromString(reinterpret_cast<LPCOLESTR>(units.c_str()), &classId))) return false;
  std::memcpy(id, &classId, sizeof classId);
  return true;
}
