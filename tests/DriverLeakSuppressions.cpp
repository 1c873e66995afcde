// Linked into every test program. The graphics and sound drivers keep allocations made while a window's
// context or a device is opened until the process ends; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\nleak:libgallium\nleak:libLLVM\nleak:libglapi.so\nleak:libSDL2\nleak:"
           "libopenal\n";
}
