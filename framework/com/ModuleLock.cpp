/*
 * Keeps the module lock count in one atomic counter shared by all threads.
 */
#include "ModuleLock.h"

#include <atomic>

namespace com {
namespace {
std::atomic<long> lockCount{0};
}

void LockModule() {
    ++lockCount;
}

void UnlockModule() {
    --lockCount;
}

long ModuleLockCount() {
    return lockCount;
}

} // namespace com
