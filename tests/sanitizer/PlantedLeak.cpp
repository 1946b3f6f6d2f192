// Leaks on purpose, once, from our own code: the sanitizer build's leak suppressions must
// still let LeakSanitizer report it (the test expects the report and a failing exit).
#include <cstdio>

namespace {

char* volatile gLost = nullptr;

}  // namespace

int main() {
    gLost = new char[48];
    gLost = nullptr;
    std::puts("lost 48 bytes");
    return 0;
}
