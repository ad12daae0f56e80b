// Linked into every executable of a sanitizer build, so a test program run by hand reports
// exactly as it does under scripts/test: any report ends the process with an error, and only
// the libraries' own leaks named in lsan.supp are let through (the Korean-input tests' wrapper
// adds whole stacks, tests/ime/desktop.bash).
// intercept_tls_get_addr=0: clang 14's runtime guesses the size of a library's dynamic TLS block
// from the bytes before it, and when glibc's block happens to start 16 bytes into a page it reads
// a size out of unrelated memory and the leak check at exit crashes on it. Without the guess the
// leak check scans no dynamic TLS, which can only report more, never hide a leak.
extern "C" {
const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0";
}
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
const char* __lsan_default_options() { return "suppressions=" QENTA_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
}
