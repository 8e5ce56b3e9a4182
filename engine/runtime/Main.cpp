#include <cstdio>

// The runtime (front end, window, game loop) is not built yet; until it is, the program only says so.
int main()
{
    std::puts("Kelvorn Movra: the engine's runtime is not built yet; only the tests run.");
    return 0;
}
