// Serial ports on Windows: a COM port opened with CreateFileA and set up
// through its device control block. Between calls the port blocks; the
// one-byte read switches to polling timeouts for its one ReadFile.
#include "host/platform/serial_port.h"

#include <windows.h>

namespace {

HANDLE handleOf(int fd) { return LongToHandle(fd); }

void setTimeouts(HANDLE port, bool polling) {
  COMMTIMEOUTS timeouts{};
  if (polling) timeouts.ReadIntervalTimeout = MAXDWORD;
  SetCommTimeouts(port, &timeouts);
}

// 8N1, binary, no flow control of any kind, DTR and RTS dropped; the
// rest of the block keeps the driver's values.
void makeRawLine(DCB& dcb, int32_t baud) {
  dcb.BaudRate = static_cast<DWORD>(baud);
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.fParity = FALSE;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fDtrControl = DTR_CONTROL_DISABLE;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
}

// Writes the block and reads it back; what the driver did not take shows
// in the read.
LineRefusal applyState(HANDLE port, DCB wanted) {
  DCB now{};
  now.DCBlength = sizeof now;
  if (!SetCommState(port, &wanted) || !GetCommState(port, &now)) return LineRefusal::device;
  if (now.BaudRate != wanted.BaudRate) return LineRefusal::rate;
  if (now.Parity != wanted.Parity) return LineRefusal::parity;
  if (now.StopBits != wanted.StopBits) return LineRefusal::stopBits;
  return LineRefusal::none;
}

}  // namespace

int openSerialPort(const char* path, int32_t baud) {
  HANDLE port = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (port == INVALID_HANDLE_VALUE) return -1;
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  bool ok = baud > 0 && SetupComm(port, 2048, 2048) && GetCommState(port, &dcb);
  if (ok) {
    makeRawLine(dcb, baud);
    ok = applyState(port, dcb) == LineRefusal::none;
  }
  if (!ok) {
    DWORD error = GetLastError();
    CloseHandle(port);
    SetLastError(error);
    return -1;
  }
  setTimeouts(port, false);
  PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR);
  return HandleToLong(port);
}

void closeSerialPort(int fd) {
  if (fd >= 0) CloseHandle(handleOf(fd));
}

// The change goes in three steps, rate, parity, stop bits, so that a
// refusal names the setting that the device would not take.
LineRefusal setSerialLine(int fd, int32_t baud, int32_t parity, int32_t stopBits) {
  if (baud <= 0) return LineRefusal::rate;
  if (parity < SERIAL_PARITY_NONE || parity > SERIAL_PARITY_SPACE) return LineRefusal::parity;
  if (stopBits != SERIAL_STOP_ONE && stopBits != SERIAL_STOP_TWO) return LineRefusal::stopBits;
  HANDLE port = handleOf(fd);
  DCB before{};
  before.DCBlength = sizeof before;
  if (!GetCommState(port, &before)) return LineRefusal::device;
  DCB dcb = before;
  dcb.BaudRate = static_cast<DWORD>(baud);
  LineRefusal refused = applyState(port, dcb);
  if (refused == LineRefusal::device) refused = LineRefusal::rate;
  dcb.Parity = static_cast<BYTE>(parity);
  dcb.fParity = parity != SERIAL_PARITY_NONE;
  if (refused == LineRefusal::none) refused = applyState(port, dcb);
  if (refused == LineRefusal::device) refused = LineRefusal::parity;
  dcb.StopBits = static_cast<BYTE>(stopBits);
  if (refused == LineRefusal::none) refused = applyState(port, dcb);
  if (refused == LineRefusal::device) refused = LineRefusal::stopBits;
  if (refused != LineRefusal::none) SetCommState(port, &before);
  return refused;
}

bool setSerialRts(int fd, bool on) {
  HANDLE port = handleOf(fd);
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(port, &dcb)) return false;
  dcb.fRtsControl = on ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
  return SetCommState(port, &dcb) != 0;
}

int32_t readSerialByteNow(int fd) {
  HANDLE port = handleOf(fd);
  setTimeouts(port, true);
  unsigned char byte = 0;
  DWORD n = 0;
  bool got = ReadFile(port, &byte, 1, &n, nullptr) && n == 1;
  setTimeouts(port, false);
  return got ? byte : -1;
}

void writeSerialByte(int fd, uint8_t byte) {
  DWORD n = 0;
  WriteFile(handleOf(fd), &byte, 1, &n, nullptr);
}
