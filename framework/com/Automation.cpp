#include "Automation.h"

#include <new>

namespace com {

Bstr::Bstr(std::wstring_view text) {
    // Even the empty text gets a real BSTR: some callers read an out-parameter without
    // expecting null.
    text_ = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!text_) {
        throw std::bad_alloc();
    }
}

} // namespace com
