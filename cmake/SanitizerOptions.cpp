// Linked into every program of a build under AddressSanitizer, whose leak checker reads these before LSAN_OPTIONS.

// The leak checker follows the dynamic thread-local blocks of the libraries loaded at run time, GL's drivers among
// them, through its hook on __tls_get_addr. The runtime of clang 14 guesses each block's size from the header that
// glibc's memalign used to put before it, but glibc 2.36 takes the blocks from malloc. When such a block happens to lie
// 16 bytes into a page, the guessed size is garbage, and the leak checker's tracer dies of a segmentation fault while
// scanning it as the process exits. Without the hook the blocks are still scanned as the heap chunks that they are.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
