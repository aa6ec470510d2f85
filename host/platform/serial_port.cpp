// Serial devices on POSIX terminals (termios). The descriptor is blocking
// between calls; the one-byte read polls instead of switching modes.
#include "host/platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

namespace {

struct BaudRate {
  int32_t rate;
  speed_t speed;
};

const BaudRate kBaudRates[] = {
    {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200}, {300, B300},
    {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400}, {4800, B4800}, {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
    {460800, B460800}, {500000, B500000}, {576000, B576000}, {921600, B921600},
    {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000}, {2000000, B2000000},
    {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// The termios speed of a rate; false for a rate the terminal layer lacks.
bool speedOf(int32_t rate, speed_t* speed) {
  for (const BaudRate& b : kBaudRates) {
    if (b.rate != rate) continue;
    *speed = b.speed;
    return true;
  }
  return false;
}

constexpr tcflag_t kParityBits = PARENB | PARODD | CMSPAR;

bool parityFlags(int32_t parity, tcflag_t* flags) {
  switch (parity) {
    case SERIAL_PARITY_NONE: *flags = 0; return true;
    case SERIAL_PARITY_ODD: *flags = PARENB | PARODD; return true;
    case SERIAL_PARITY_EVEN: *flags = PARENB; return true;
    case SERIAL_PARITY_MARK: *flags = PARENB | PARODD | CMSPAR; return true;
    case SERIAL_PARITY_SPACE: *flags = PARENB | CMSPAR; return true;
    default: return false;
  }
}

// One and a half stop bits exist only with five data bits: with eight
// there is no such line.
bool stopFlags(int32_t stopBits, tcflag_t* flags) {
  if (stopBits == SERIAL_STOP_ONE) *flags = 0;
  else if (stopBits == SERIAL_STOP_TWO) *flags = CSTOPB;
  else return false;
  return true;
}

// Writes the settings and reads them back: tcsetattr succeeds when any
// part was taken, so what the device refused shows only in the read (a
// pseudo-terminal, for one, keeps no parity).
LineRefusal applyAttributes(int fd, const termios& wanted) {
  termios now{};
  if (tcsetattr(fd, TCSANOW, &wanted) != 0 || tcgetattr(fd, &now) != 0) return LineRefusal::device;
  if (cfgetospeed(&now) != cfgetospeed(&wanted) || cfgetispeed(&now) != cfgetispeed(&wanted))
    return LineRefusal::rate;
  if ((now.c_cflag & kParityBits) != (wanted.c_cflag & kParityBits)) return LineRefusal::parity;
  if ((now.c_cflag & CSTOPB) != (wanted.c_cflag & CSTOPB)) return LineRefusal::stopBits;
  if ((now.c_cflag & CSIZE) != (wanted.c_cflag & CSIZE)) return LineRefusal::device;
  return LineRefusal::none;
}

// A step that the device refuses as a whole (tcsetattr fails) is blamed
// on the setting that the step changes.
LineRefusal stepRefusal(LineRefusal refused, LineRefusal step) {
  return refused == LineRefusal::device ? step : refused;
}

// Raw bytes, 8N1, no flow control of either kind, no modem control
// (CLOCAL), reads that wait for one byte.
void makeRawLine(termios* t, speed_t speed) {
  cfmakeraw(t);
  t->c_cflag &= ~(CSIZE | kParityBits | CSTOPB | CRTSCTS);
  t->c_cflag |= CS8 | CLOCAL | CREAD;
  t->c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
  t->c_cc[VMIN] = 1;
  t->c_cc[VTIME] = 0;
  cfsetispeed(t, speed);
  cfsetospeed(t, speed);
}

// Modem-line changes that the device refuses (it has no such lines) are
// not configuration failures.
void changeModemLines(int fd, int request, int lines) { (void)ioctl(fd, request, &lines); }

bool configure(int fd, int32_t baud) {
  speed_t speed;
  termios t{};
  if (!speedOf(baud, &speed) || tcgetattr(fd, &t) != 0) return false;
  makeRawLine(&t, speed);
  if (applyAttributes(fd, t) != LineRefusal::none) return false;
  changeModemLines(fd, TIOCMBIC, TIOCM_DTR | TIOCM_RTS);
  // Opened without waiting for a carrier; from now on reads and writes wait.
  int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

int openSerialPort(const char* path, int32_t baud) {
  int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (!isatty(fd) || !configure(fd, baud)) {
    int saved = errno;
    close(fd);
    errno = saved;
    return -1;
  }
  tcflush(fd, TCIOFLUSH);
  return fd;
}

void closeSerialPort(int fd) {
  if (fd >= 0) close(fd);
}

// The change goes in three steps, rate, parity, stop bits, so that a
// refusal names the setting that the device would not take.
LineRefusal setSerialLine(int fd, int32_t baud, int32_t parity, int32_t stopBits) {
  speed_t speed;
  tcflag_t parityBits, stopBit;
  if (!speedOf(baud, &speed)) return LineRefusal::rate;
  if (!parityFlags(parity, &parityBits)) return LineRefusal::parity;
  if (!stopFlags(stopBits, &stopBit)) return LineRefusal::stopBits;
  termios before{};
  if (tcgetattr(fd, &before) != 0) return LineRefusal::device;
  termios t = before;
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  LineRefusal refused = stepRefusal(applyAttributes(fd, t), LineRefusal::rate);
  t.c_cflag = (t.c_cflag & ~kParityBits) | parityBits;
  if (refused == LineRefusal::none) refused = stepRefusal(applyAttributes(fd, t), LineRefusal::parity);
  t.c_cflag = (t.c_cflag & ~CSTOPB) | stopBit;
  if (refused == LineRefusal::none) refused = stepRefusal(applyAttributes(fd, t), LineRefusal::stopBits);
  if (refused != LineRefusal::none) tcsetattr(fd, TCSANOW, &before);
  return refused;
}

bool setSerialRts(int fd, bool on) {
  if (!isatty(fd)) return false;
  changeModemLines(fd, on ? TIOCMBIS : TIOCMBIC, TIOCM_RTS);
  return true;
}

int32_t readSerialByteNow(int fd) {
  pollfd entry{fd, POLLIN, 0};
  int ready;
  do ready = poll(&entry, 1, 0);
  while (ready < 0 && errno == EINTR);
  if (ready <= 0 || (entry.revents & POLLIN) == 0) return -1;
  unsigned char byte;
  ssize_t n;
  do n = read(fd, &byte, 1);
  while (n < 0 && errno == EINTR);
  return n == 1 ? byte : -1;
}

void writeSerialByte(int fd, uint8_t byte) {
  ssize_t n;
  do n = write(fd, &byte, 1);
  while (n < 0 && errno == EINTR);
}
