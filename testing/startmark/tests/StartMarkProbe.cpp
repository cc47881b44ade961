// Run only by the StartMark test (testing/startmark/CMakeLists.txt): its library's static
// initialiser ends the process before main, after the start mark.
bool ProbeInitialiserLinked();

int main() {
    return ProbeInitialiserLinked() ? 0 : 1;
}
