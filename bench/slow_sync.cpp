// SPDX-License-Identifier: GPL-3.0-or-later
// A disk slow to make writes safe, as a network share or a tired disk is: preloaded into the game,
// every fsync and fdatasync first waits QUANDRIL_SYNC_MS milliseconds (a second unless told).
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

void waitForTheDisk() {
    const char* told = std::getenv("QUANDRIL_SYNC_MS");
    const long ms = told ? std::atol(told) : 1000;
    const timespec wait{ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&wait, nullptr);
}

using Sync = int (*)(int);

Sync real(const char* name) {
    return reinterpret_cast<Sync>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
    waitForTheDisk();
    static const Sync sync = real("fsync");
    return sync(fd);
}

extern "C" int fdatasync(int fd) {
    waitForTheDisk();
    static const Sync sync = real("fdatasync");
    return sync(fd);
}
