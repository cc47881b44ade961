// The lock count of this module: every live COM object and every IClassFactory::LockServer(TRUE)
// holds one lock, and DllCanUnloadNow allows unloading only at zero.
#pragma once

namespace com {

void LockModule();
void UnlockModule();
long ModuleLockCount();

} // namespace com
