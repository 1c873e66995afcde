// Mesa's driver threads outlive the tests and make the leak checker's exit scan crash, and the driver
// keeps allocations until exit; the address checks stay on.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
