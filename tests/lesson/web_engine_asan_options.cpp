// AddressSanitizer settings of the test programs that run Qt WebEngine, which is not built
// with it:
// - Chromium frees some of its own objects through a base type of another size, which the
//   sized-delete check reports as soon as a web page is destroyed.
// - Chromium keeps process-wide objects until exit, some of them reachable only from memory
//   the leak checker cannot attribute to a library, so no suppression can single them out.
// Those two checks are off here; every other check stays on. The lesson pages' own code is
// leak-checked in lesson_tests, and the rest of the project keeps the full set.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0:detect_leaks=0"; }
