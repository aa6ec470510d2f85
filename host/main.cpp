// Entry point of the Logo kernel.
#include "host/kernel_init.h"

int main(int argc, char** argv) { return kernelMain(argc, argv); }
