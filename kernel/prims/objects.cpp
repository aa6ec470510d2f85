// The object primitives: making, naming, testing and destroying objects,
// and reaching the variables of another object or Process. An object is
// nothing but PropertyStore entries: its name's T_OBJECT binding (aux the
// procedure key, data its own id), the name recorded under its id, its
// procedures under the procedure key and its variables under the
// complement of its id.
#include <cmath>
#include <iterator>

#include "kernel/eval/process.h"
#include "kernel/guards.h"
#include "kernel/prims/families.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/values/kernel_params.h"

namespace {

int32_t variablesOf(uint32_t objectId) { return storedKey(static_cast<int32_t>(~objectId)); }

// "clone" prototype name. A clone of an object shares its procedures and
// has variables of its own; a clone of anything else is a new object with
// its own, empty namespace.
void primClone() {
  HeldValue name;
  popWord(&name.v);
  HeldValue prototype;
  popValue(&prototype.v);
  int32_t a = takeObjectKey();
  Undo giveBack([a] { giveBackObjectKey(a); });  // no room for the name
  findObject(&prototype.v);
  bool ofObject = reg_scratch.type == T_OBJECT;
  int32_t procedureKey = ofObject ? static_cast<int32_t>(contextKey(reg_scratch)) : a | OWN_NAMESPACE;
  int32_t id = ofObject ? a : a | OWN_NAMESPACE;
  clearValue(&reg_scratch);
  releaseNamedObject(&name.v, procedureKey);
  bindObject(&name.v, procedureKey, id);
  giveBack.dismiss();
  outputNothing();
}

// "object" name: later loaded definitions go to the object's procedures.
void primObject() {
  HeldValue object;
  popBinding(&object.v);
  kernelParams.definitionKey = static_cast<int32_t>(contextKey(object.v));
  outputNothing();
}

// "kill-object" name
void primKillObject() {
  HeldValue object;
  popBinding(&object.v);
  releaseObject(static_cast<int32_t>(contextObject(object.v)));
  outputNothing();
}

// "object?" value
void primObjectp() {
  HeldValue value;
  popValue(&value.v);
  findObject(&value.v);
  bool named = reg_scratch.type == T_OBJECT;
  clearValue(&reg_scratch);
  setValue(T_BOOLEAN, 0, named ? 1 : 0, &reg_result);
}

// "who": the current object's name; nothing once the object is killed.
void primWho() { objectName(static_cast<int32_t>(contextObject(currentProcess->context)), &reg_result); }

// "sender": the asking object's name; nothing when none is recorded.
void primSender() { objectName(static_cast<int32_t>(contextObject(currentProcess->senderContext)), &reg_result); }

// The Process whose id is the number, the current one first, then the
// ring in order; ErrorCode 10 naming the number when there is none.
Process* processNumberedOrRaise(const Value* number) {
  double wanted = std::trunc(numberOf(*number));
  Process* p = currentProcess;
  do {
    if (static_cast<double>(p->id) == wanted) return p;
    p = p->next;
  } while (p != currentProcess);
  raiseErrorWith(ERR_DOES_NOT_LIKE_SECOND, number);
}

// "set" target name value: a variable of an object, or a Process's own
// binding of the name when the target is a process number.
void primSet() {
  HeldValue value;
  popValue(&value.v);
  HeldValue name;
  popKnownWord(&name.v);
  HeldValue target;
  popValue(&target.v);
  int32_t key = 0;
  if (target.v.type == T_NUMBER) {
    key = processNumberedOrRaise(&target.v)->slot;
  } else {
    pushMoved(&target.v);
    popBinding(&target.v);
    key = variablesOf(contextObject(target.v));
  }
  putProperty(&value.v, &name.v, key);
  outputNothing();
}

// "get" object name: the object's own variable; Process bindings do not
// count.
void primGet() {
  HeldValue name;
  popKnownWord(&name.v);
  HeldValue object;
  popBinding(&object.v);
  getProperty(&name.v, &reg_result, variablesOf(contextObject(object.v)));
  if (reg_result.type != T_NOTHING) return;
  raiseErrorWith(ERR_HAS_NO_VALUE_RESULT, &name.v);
}

const PrimitiveRow kRows[] = {
    {"who", 0, PK_ORDINARY, primWho, nullptr, 0},
    {"sender", 0, PK_ORDINARY, primSender, nullptr, 0},
    {"object", 1, PK_ORDINARY, primObject, nullptr, 0},
    {"clone", 2, PK_ORDINARY, primClone, nullptr, 0},
    {"kill-object", 1, PK_ORDINARY, primKillObject, nullptr, 0},
    {"object?", 1, PK_ORDINARY, primObjectp, nullptr, 0},
    {"set", 3, PK_ORDINARY, primSet, nullptr, 0},
    {"get", 2, PK_ORDINARY, primGet, nullptr, 0},
};

}  // namespace

const PrimitiveTable objectPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
