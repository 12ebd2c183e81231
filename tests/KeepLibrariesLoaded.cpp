// Closing a window unloads the graphics driver, and the leak checker would then take whatever the driver's globals held
// for leaks. Sanitized test programs therefore unload nothing, which spares us a list of suppressions.
#ifdef __SANITIZE_ADDRESS__
extern "C" int dlclose(void*) noexcept {
    return 0;
}
#endif
