// How the C library's allocator treats memory that the program frees.
#pragma once

// Freed memory stays with the process for the next allocation instead of
// going back to the system at once. Called first thing in main.
void KeepFreedMemory();
