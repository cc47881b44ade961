// The support functions of the compiler-COM classes (_com_ptr_t, _bstr_t, _variant_t,
// _com_error) that the mingw-w64 headers declare but no mingw-w64 library defines. Linking this
// library lets clients use those classes.
#include <comdef.h>

#include <new>

namespace _com_util {

BSTR WINAPI ConvertStringToBSTR(const char* text) {
    if (!text) {
        return nullptr;
    }
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length == 0) {
        _com_issue_error(HRESULT_FROM_WIN32(GetLastError()));
        return nullptr;
    }
    BSTR converted = SysAllocStringLen(nullptr, static_cast<UINT>(length - 1));
    if (!converted) {
        _com_issue_error(E_OUTOFMEMORY);
        return nullptr;
    }
    MultiByteToWideChar(CP_ACP, 0, text, -1, converted, length);
    return converted;
}

// _bstr_t frees the result with delete[].
char* WINAPI ConvertBSTRToString(BSTR text) {
    if (!text) {
        return nullptr;
    }
    int characters = static_cast<int>(SysStringLen(text)) + 1; // with the terminating NUL
    int bytes = WideCharToMultiByte(CP_ACP, 0, text, characters, nullptr, 0, nullptr, nullptr);
    if (bytes == 0) {
        _com_issue_error(HRESULT_FROM_WIN32(GetLastError()));
        return nullptr;
    }
    char* converted = new (std::nothrow) char[bytes];
    if (!converted) {
        _com_issue_error(E_OUTOFMEMORY);
        return nullptr;
    }
    WideCharToMultiByte(CP_ACP, 0, text, characters, converted, bytes, nullptr, nullptr);
    return converted;
}

} // namespace _com_util

// Raises the failure of a call on object through interface iid, with the object's error
// information when it offers some for that interface.
void WINAPI _com_issue_errorex(HRESULT result, IUnknown* object, REFIID iid) {
    IErrorInfo* information = nullptr;
    ISupportErrorInfo* support = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(IID_ISupportErrorInfo,
                                                   reinterpret_cast<void**>(&support)))) {
        if (support->InterfaceSupportsErrorInfo(iid) == S_OK &&
            GetErrorInfo(0, &information) != S_OK) {
            information = nullptr;
        }
        support->Release();
    }
    // The handler's _com_error takes over the reference to the error information.
    __mingw_com_error_handler(result, information);
}
