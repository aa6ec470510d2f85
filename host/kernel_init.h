// Start-up and shut-down of the kernel.
#pragma once

// Fills the kernel's host-service table with this host's services.
void installHostHooks();

// Rebuilds every store of the kernel, in its fixed order.
void kernelInit();

// Releases the host's resources in their fixed order (".quit" and the end
// of the console run it before the process ends).
void kernelShutdown();

// The program: start-up, the evaluator, shut-down; gives the exit code.
int kernelMain(int argc, char** argv);
