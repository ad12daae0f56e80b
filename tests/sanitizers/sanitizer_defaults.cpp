// Linked into every executable of a sanitizer build, so a test program run by hand reports
// exactly as it does under scripts/test: any report ends the process with an error, and only
// the start-up leaks named in lsan.supp are let through.
extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
const char* __lsan_default_options() { return "suppressions=" QENTA_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
}
