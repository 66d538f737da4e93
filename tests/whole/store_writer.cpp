// Saves without end, for the crash-safety test: every key of the store is set to
// one generation, one flush, then the next generation. It starts from the
// generation it finds, prints it, and prints each generation whose flush returned,
// so the killer knows what is surely on disk.
//
//   store_writer DATABASE KEYS

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "engine/store/settings_store.h"

namespace {
void say(long long generation) {
    const std::string line = std::to_string(generation) + "\n";
    // Unbuffered: a line printed is a line the killer can read.
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0) std::_Exit(3);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_writer DATABASE KEYS\n");
        return 2;
    }
    const int keys = std::atoi(argv[2]);
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->open(argv[1]);
    int generation = store->getIntegerForKey("key0", 0);
    say(generation);
    for (;;) {
        ++generation;
        for (int key = 0; key < keys; ++key)
            store->setIntegerForKey("key" + std::to_string(key), generation);
        if (!store->flush()) return 1;
        say(generation);
    }
}
