// The serial port primitives. commPort is the descriptor of the open
// port, -1 while none is open; everything runs on the evaluator's thread.
#include "host/serial.h"

#include <iterator>

#include "host/platform/serial_port.h"
#include "kernel/prims/getters.h"

namespace {

int commPort = -1;

// ".serialinit" device baud: the old port is closed first, so a device
// that cannot be opened leaves no port at all. The path may be longer than
// a word's 64 bytes (/dev/serial/by-id/ names are).
void primSerialinit() {
  int32_t baud = popInteger();
  const char* path = popText();
  closeSerial();
  commPort = openSerialPort(path, baud);
  if (commPort < 0) rejectInput(&reg_result);
  outputNothing();
}

// ".setbaud" baud parity stopbits: the message names the input that the
// line refused; the baud rate stands for the whole change.
void primSetbaud() {
  int32_t stopBits = popInteger();
  Value stopValue = reg_result;
  int32_t parity = popInteger();
  Value parityValue = reg_result;
  int32_t baud = popInteger();
  if (commPort < 0) rejectInput(&reg_result);
  LineRefusal refused = setSerialLine(commPort, baud, parity, stopBits);
  if (refused == LineRefusal::parity) rejectInput(&parityValue);
  if (refused == LineRefusal::stopBits) rejectInput(&stopValue);
  if (refused != LineRefusal::none) rejectInput(&reg_result);
  outputNothing();
}

// ".rtsenable" flag
void primRtsenable() {
  int on = popBoolean();
  if (commPort < 0 || !setSerialRts(commPort, on != 0)) rejectInput(&reg_cond);
  outputNothing();
}

int32_t receiveByte() { return commPort < 0 ? -1 : readSerialByteNow(commPort); }

// ".recc"
void primRecc() { setNumber(receiveByte(), &reg_result); }

// ".send" byte: the low 8 bits; nothing without a port.
void primSerialSend() {
  int32_t n = popInteger();
  if (commPort >= 0) writeSerialByte(commPort, static_cast<uint8_t>(n));
  outputNothing();
}

// ".clearcom"
void primClearcom() {
  while (receiveByte() >= 0) {
  }
  outputNothing();
}

const PrimitiveRow kRows[] = {
    {".serialinit", 2, PK_ORDINARY, primSerialinit, nullptr, 0},
    {".setbaud", 3, PK_ORDINARY, primSetbaud, nullptr, 0},
    {".rtsenable", 1, PK_ORDINARY, primRtsenable, nullptr, 0},
    {".recc", 0, PK_ORDINARY, primRecc, nullptr, 0},
    {".send", 1, PK_ORDINARY, primSerialSend, nullptr, 0},
    {".clearcom", 0, PK_ORDINARY, primClearcom, nullptr, 0},
};

}  // namespace

const PrimitiveTable serialPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void closeSerial() {
  closeSerialPort(commPort);
  commPort = -1;
}
