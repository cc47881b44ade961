// A static initialiser of a library that ends the process, as one that crashes would, before
// main: the start mark must already have been written (testing/startmark/CMakeLists.txt).
#include <windows.h>

#include <cstdlib>

namespace {

struct EndingInitialiser {
    EndingInitialiser() {
        constexpr char kSaid[] = "the probe's static initialiser ends the process\n";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), kSaid, sizeof kSaid - 1, &written, nullptr);
        std::_Exit(3);
    }
};

const EndingInitialiser kEnding;

} // namespace

// Referenced by the probe's main, so that the linker takes this object from its library.
bool ProbeInitialiserLinked() {
    return true;
}
