// Mesa's GL driver keeps a few hundred small allocations (option strings, screen state) until the
// process ends, and SDL unloads the driver when the window closes, so LeakSanitizer can neither free
// nor name them. Leak checking stays on in the tests without a GL context; in these executables it
// would only ever report the driver.
extern "C" int __lsan_is_turned_off();
extern "C" int __lsan_is_turned_off() { return 1; }
