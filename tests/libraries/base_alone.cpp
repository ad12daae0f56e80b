// Linked with every object of the base library and nothing of the gui: a symbol
// that some file of the base refers to and only the gui defines fails this link, whether a
// program uses that file or not.
#include <cstdio>

int main() {
    std::puts("qenta_base links alone");
    return 0;
}
