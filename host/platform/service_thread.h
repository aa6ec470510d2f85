// Threads of the kernel's own services (the clock, the mouse trap): each
// runs one routine from start-up until the routine returns, and is joined
// at shut-down.
#pragma once

struct ServiceThread;

// Starts a thread that runs the routine; nullptr when the system makes none.
ServiceThread* startServiceThread(void (*routine)());
// Waits until the thread's routine has returned, then releases the thread.
void joinServiceThread(ServiceThread* thread);
