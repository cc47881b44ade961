// Owners of the automation types that cross a COM interface: BSTR, VARIANT and SAFEARRAY.
//
// Ownership at an interface: an [in] BSTR or VARIANT stays the caller's; an [out] one is
// allocated by the callee and freed by the caller. So a method fills an out-parameter with
// Detach(), and a caller receives into Receive() and lets the owner free it.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>
#include <utility>

namespace com {

class Bstr {
public:
    Bstr() = default;
    // Throws std::bad_alloc when the system has no memory for the copy.
    explicit Bstr(std::wstring_view text);
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    Bstr(Bstr&& other) noexcept : text_(other.Detach()) {}
    Bstr& operator=(Bstr&& other) noexcept {
        Reset(other.Detach());
        return *this;
    }
    ~Bstr() { Reset(); }

    BSTR Get() const { return text_; }
    // The characters, which a null BSTR (the empty string of automation) has none of.
    std::wstring_view View() const { return {text_ ? text_ : L"", SysStringLen(text_)}; }
    BSTR Detach() { return std::exchange(text_, nullptr); }
    void Reset(BSTR text = nullptr) {
        if (text_ != text) {
            SysFreeString(text_);
        }
        text_ = text;
    }
    // For an [out] BSTR* parameter: frees what is held and lets the callee write a new one.
    BSTR* Receive() {
        Reset();
        return &text_;
    }

private:
    BSTR text_ = nullptr;
};

// The text of a BSTR received as an [in] parameter, which may be null for the empty string.
inline std::wstring_view ViewOf(BSTR text) {
    return {text ? text : L"", SysStringLen(text)};
}

class Variant {
public:
    Variant() { VariantInit(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    Variant(Variant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
    Variant& operator=(Variant&& other) noexcept {
        if (this != &other) {
            VariantClear(&value_);
            value_ = other.value_;
            VariantInit(&other.value_);
        }
        return *this;
    }
    ~Variant() { VariantClear(&value_); }

    // Variants of the automation types; Text throws std::bad_alloc when the system has no
    // memory for the copy, and Object adds a reference to the object.
    static Variant Text(std::wstring_view text);
    static Variant Int(long value);
    static Variant Bool(bool value);
    static Variant Date(DATE value);
    static Variant Object(IDispatch* object);

    const VARIANT& Get() const { return value_; }
    // For an [in] VARIANT* or a DISPPARAMS argument that this owner keeps.
    VARIANT* Pointer() { return &value_; }
    // For an [out] VARIANT* parameter: clears what is held first.
    VARIANT* Receive() {
        VariantClear(&value_);
        return &value_;
    }
    // Moves the value into an [out] VARIANT* of a method; this owner is left empty.
    void DetachTo(VARIANT* out) {
        *out = value_;
        VariantInit(&value_);
    }

private:
    VARIANT value_;
};

class SafeArray {
public:
    SafeArray() = default;
    explicit SafeArray(SAFEARRAY* array) : array_(array) {}
    SafeArray(const SafeArray&) = delete;
    SafeArray& operator=(const SafeArray&) = delete;
    SafeArray(SafeArray&& other) noexcept : array_(other.Detach()) {}
    ~SafeArray() { Reset(); }

    SAFEARRAY* Get() const { return array_; }
    SAFEARRAY* Detach() { return std::exchange(array_, nullptr); }
    void Reset(SAFEARRAY* array = nullptr) {
        if (array_ && array_ != array) {
            SafeArrayDestroy(array_);
        }
        array_ = array;
    }

private:
    SAFEARRAY* array_ = nullptr;
};

// Access to a safe array's elements while this object lives (SafeArrayAccessData and
// SafeArrayUnaccessData); Data() is null when access was refused, e.g. for a locked array.
template <class Element> class SafeArrayData {
public:
    explicit SafeArrayData(SAFEARRAY* array) : array_(array) {
        void* data = nullptr;
        if (array_ && SUCCEEDED(SafeArrayAccessData(array_, &data))) {
            data_ = static_cast<Element*>(data);
        }
    }
    SafeArrayData(const SafeArrayData&) = delete;
    SafeArrayData& operator=(const SafeArrayData&) = delete;
    ~SafeArrayData() {
        if (data_) {
            SafeArrayUnaccessData(array_);
        }
    }

    Element* Data() const { return data_; }

private:
    SAFEARRAY* array_;
    Element* data_ = nullptr;
};

} // namespace com
