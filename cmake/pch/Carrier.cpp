// Carries a precompiled header that tests and windowed programs reuse; never run.
int main() { return 0; }
