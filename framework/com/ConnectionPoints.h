// A connection-point container with no connection points: the servers declare event
// interfaces for their clients' sake but never fire an event, so nobody can advise.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

namespace com {

class EmptyConnectionPointContainer : public IConnectionPointContainer {
public:
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
};

} // namespace com
