// Placeholder until the engine benchmark lands.
int wmain() {
    return 0;
}
