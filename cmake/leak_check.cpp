// Linked into every program of the sanitize preset, so that the leak check reports our leaks alone.
// NOLINTBEGIN(bugprone-reserved-identifier): the sanitizer chooses these names.

// Mesa's drivers keep a little memory in their globals, which would count as lost once they are
// unloaded. So no library is unloaded; that also keeps the names in a report's stacks.
extern "C" int dlclose(void*) {
    return 0;
}

// The D-Bus library loses a buffer of the connection that SDL makes. We never call it ourselves.
// The C library never frees its copy of LOCPATH.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:argz_add_sep\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// NOLINTEND(bugprone-reserved-identifier)
