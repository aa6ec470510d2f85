// The host-service table; empty until the host installs its services.
#include "kernel/hooks.h"

KernelHooks kernelHooks{};
