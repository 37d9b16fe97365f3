// Fontconfig 2.14 keeps a few bytes of its parsed configuration unreachable for the life of the
// process, and cairo keeps per-display data behind the X11 surfaces the window layer makes (our
// own code makes only image surfaces); those are the libraries', not leaks of ours. The sanitizer
// runtime finds this hook only when it is exported.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:cairo_xlib_surface_create\n";
}
