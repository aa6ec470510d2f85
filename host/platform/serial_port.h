// Serial devices: a terminal device opened raw (8 data bits, no parity,
// one stop bit, no flow control), read and written one byte at a time.
#pragma once

#include <cstdint>

// Parity and stop-bit codes of ".setbaud" (those of the Windows device
// control block).
enum SerialParity : int32_t { SERIAL_PARITY_NONE, SERIAL_PARITY_ODD, SERIAL_PARITY_EVEN, SERIAL_PARITY_MARK, SERIAL_PARITY_SPACE };
enum SerialStopBits : int32_t { SERIAL_STOP_ONE, SERIAL_STOP_ONE_AND_HALF, SERIAL_STOP_TWO };

// Opens and configures the terminal device at the baud rate; the
// descriptor, or -1 when the path is no terminal, cannot be opened, or
// the rate cannot be applied (nothing stays open then). DTR and RTS are
// dropped where the device has modem lines.
int openSerialPort(const char* path, int32_t baud);
void closeSerialPort(int fd);

// What a change of the line refused: nothing, the rate, the parity code,
// the stop-bit code, or the device (it took none of it).
enum class LineRefusal { none, rate, parity, stopBits, device };
// Changes the line's speed, parity and stop bits; the line is left as it
// was when anything is refused.
LineRefusal setSerialLine(int fd, int32_t baud, int32_t parity, int32_t stopBits);
// Raises or drops RTS. A device without modem lines (a pseudo-terminal)
// has nothing to set and still succeeds; false only when the descriptor
// is no terminal.
bool setSerialRts(int fd, bool on);

// The next received byte (0 to 255) if one has arrived, else -1; never
// waits.
int32_t readSerialByteNow(int fd);
// Writes one byte, waiting until the device takes it.
void writeSerialByte(int fd, uint8_t byte);
