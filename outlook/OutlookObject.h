// One object of Outlook's object model, reached late-bound: members are called by name through
// IDispatch, so no type library is needed, and the real Outlook answers the same way.
//
//     COlObject application;
//     if (FAILED(COlObject::CreateApplication(application))) { ...Outlook is not there... }
//     COlObject nameSpace = application.CallForObject(L"GetNamespace",
//     com::Variant::Text(L"MAPI")); std::wstring name = folder.GetText(L"Name"); COlObject contact
//     = item.As(kIidContactItem);        // empty when the item is no contact
//
// Every call that fails throws COutlookError, and so does every call on an empty object (an
// object the model answered with Nothing): the Outlook operations catch it once per item of a
// walk and once around the whole operation (OutlookGuard.h), so no failure of Outlook escapes
// them. Objects are used on the thread that made them and released when the owner goes.
#pragma once

#include "com/Automation.h"

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <array>
#include <exception>
#include <span>
#include <string>
#include <vector>

// A call into Outlook failed: the member called and the HRESULT it failed with.
class COutlookError : public std::exception {
public:
    COutlookError(std::wstring member, HRESULT code) : member_(std::move(member)), code_(code) {}
    const char* what() const noexcept override { return "Outlook call failed"; }
    const std::wstring& Member() const { return member_; }
    HRESULT Code() const { return code_; }

private:
    std::wstring member_;
    HRESULT code_;
};

class COlObject {
public:
    COlObject() = default;
    explicit COlObject(Microsoft::WRL::ComPtr<IDispatch> object) : object_(std::move(object)) {}

    // Outlook's application object, created by its class id; the HRESULT of the creation.
    static HRESULT CreateApplication(COlObject& application);

    bool IsEmpty() const { return !object_; }
    IDispatch* Get() const { return object_.Get(); }

    // Property reads. Text reads an empty or null value as the empty text; the others convert
    // the value to their type and throw when it has none.
    com::Variant GetValue(const wchar_t* property) const;
    std::wstring GetText(const wchar_t* property) const;
    long GetInt(const wchar_t* property) const;
    bool GetBool(const wchar_t* property) const;
    DATE GetDate(const wchar_t* property) const;
    // The object a property holds; empty when it holds Nothing.
    COlObject GetObject(const wchar_t* property) const;

    void Put(const wchar_t* property, const com::Variant& value) const;

    // A method with its arguments (com::Variant) in their declared order.
    template <class... Arguments>
    com::Variant Call(const wchar_t* method, const Arguments&... arguments) const {
        // Shallow copies: the arguments stay with their owners, Invoke only reads them.
        const std::array<VARIANT, sizeof...(Arguments)> values = {arguments.Get()...};
        return Invoke(method, DISPATCH_METHOD, values);
    }
    // A method that answers an object; empty when it answers Nothing.
    template <class... Arguments>
    COlObject CallForObject(const wchar_t* method, const Arguments&... arguments) const {
        return ObjectOf(Call(method, arguments...), method);
    }

    // The same object asked for another of its interfaces (an item for the contact, the
    // distribution-list or the appointment interface); empty when it does not have it.
    COlObject As(REFIID iid) const;

private:
    static COlObject ObjectOf(const com::Variant& value, const wchar_t* member);
    com::Variant Invoke(const wchar_t* member, WORD flags,
                        std::span<const VARIANT> arguments) const;

    Microsoft::WRL::ComPtr<IDispatch> object_;
};
