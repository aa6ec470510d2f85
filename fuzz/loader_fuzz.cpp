// Fuzz target: the definition loader over arbitrary text: the plain load
// of "fload", the strict one of "evalcore" under an object's key, and the
// plain one again under a key of its own namespace (indented end lines).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_kernel.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/text/loader.h"
#include "kernel/values/kernel_params.h"

namespace {

template <typename Load>
void loadCatching(Load load) {
  try {
    load();
  } catch (const LogoError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = inputText(data, size);
  kernelForInput(16);
  kernelParams.definitionKey = PROP_PRIMITIVE;
  loadCatching([&] { loadDefinitions(text.c_str()); });
  int32_t key = takeObjectKey();
  loadCatching([&] { loadCoreDefinitions(text.c_str(), key); });
  kernelParams.definitionKey = key | OWN_NAMESPACE;
  loadCatching([&] { loadDefinitions(text.c_str()); });
  return 0;
}
