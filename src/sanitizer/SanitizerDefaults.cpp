// Linked into every executable of the sanitizer build only.
//
// LeakSanitizer reports what system libraries under SDL never free (the session bus
// connection). Those are not ours: they are suppressed here, by library, so that a leak
// report always means a leak in our code.

extern "C" {

const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";  // SDL's session bus connection, kept until exit
}

// The GL loader unloads its driver before exit, and what the driver still held is then
// reported with stacks that point into no module, so no suppression can name it. Kept
// mapped until exit, the driver's memory stays reachable and is not reported at all.
int dlclose(void*) { return 0; }

}  // extern "C"
