// The GL driver (Mesa, llvmpipe over EGL) keeps small allocations alive until process exit; under
// the sanitizer build the leak report would fail every drawing test for the driver's sake. Leaks in
// the interface's own code are still caught by ui_tests, which lays out and presses but never draws.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
