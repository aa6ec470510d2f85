// The serial port: one terminal device that Logo code opens, configures,
// and reads and writes byte by byte.
#pragma once

#include "kernel/prims/registry.h"

// Rows of ".serialinit", ".setbaud", ".rtsenable", ".recc", ".send" and
// ".clearcom", bound in the kernel's own order.
extern const PrimitiveTable serialPrimitives;

// Closes the port if one is open (a rebuilt kernel starts without one).
void closeSerial();
