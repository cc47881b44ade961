// The mark that tells scripts/test that a test process ran its own code. A test process that died
// without it never got that far: Wine could not set it up, and the test is started again
// (scripts/lib.sh, retry_unstarted_tests). One that wrote it and died failed, whatever killed it,
// be it one of our own static initialisers: so the mark comes before every one of them.
//
// The constructor of the highest priority that a program may use runs before all the others of
// the program, whatever the order of the objects and libraries on the link line (the rest run in
// reverse link order, so a library's initialisers run before those of the sources that use it).
// The mark goes straight to the error stream's handle: nothing of the C or C++ runtime's streams
// has been set up yet, and nothing is kept in a buffer that a crash would lose.
#include <windows.h>

namespace {

constexpr char kStartMark[] = TAVIK_TEST_START_MARK "\n";

struct StartMark {
    StartMark() {
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), kStartMark, sizeof kStartMark - 1, &written,
                  nullptr);
    }
};

// 101: the first priority left to programs (0 to 100 are the compiler's and the runtime's).
__attribute__((init_priority(101))) const StartMark kWritten;

} // namespace
