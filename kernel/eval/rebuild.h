// Rebuilding the language core from nothing: the stores, the symbol
// table, the printer and reader, the first Process and the kernel's own
// primitives, in the order each needs the one before.
#pragma once

// Forgets every Process and Value and builds the core afresh. The host
// then binds its own orders and finishes registration (host/kernel_init).
void rebuildKernel();
