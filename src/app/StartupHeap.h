#pragma once

// The heap that start-up grows into, on transparent huge pages where the
// system offers them. Start-up touches about a thousand fresh pages (the
// window's image alone is 2.5 MB on the offscreen platform), and each costs
// a fault of its own; on a virtual machine a fault costs microseconds. A
// huge page is one fault for 512 of them.
namespace StartupHeap {

// First thing in main(), before the QApplication: sets aside the room that
// start-up's allocations grow into and asks for huge pages there. Does
// nothing under another allocator than the C library's (a sanitizer's).
void reserve();

// Once the first frame is up: the allocator takes its usual thresholds
// again, so that large blocks are mapped and freed memory is handed back.
// Does nothing if reserve() did not run.
void release();

} // namespace StartupHeap
