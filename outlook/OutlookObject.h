// One object of Outlook's object model, reached late-bound: members are called by name through
// IDispatch, so no type library is needed, and the real Outlook answers the same way.
//
//     COlObject application;
//     if (FAILED(COlObject::CreateApplication(application))) { ...Outlook is not there... }
//     COlObject nameSpace = application.CallForObject(L"GetNamespace",
//                                                     com::Variant::Text(L"MAPI"));
//     std::wstring name = folder.GetText(L"Name");
//     COlObject contact = item.As(kIidContactItem);      // empty when the item is no contact
//
// Outlook runs in a process of its own, so every call crosses into it; a member's id is asked
// of Outlook only once per kind of object in one run (from one application object on), and
// each property read is then one call. The kind of an object is the way it was reached: the
// application's "GetNamespace", that namespace's "Folders", ..., or the item interface it was
// asked for (As).
//
// Every call that fails throws COutlookError with the code Outlook raised (the EXCEPINFO's code
// of a DISP_E_EXCEPTION), and so does every call on an empty object (an object the model
// answered with Nothing): the Outlook operations catch it once per item of a walk and once
// around the whole operation (GuardOutlookCalls), so no failure of Outlook escapes them.
// Objects are used on the thread that made them and released when the owner goes.
#pragma once

#include "com/Automation.h"

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <array>
#include <exception>
#include <memory>
#include <span>
#include <string>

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

// One run's kinds of object with the ids of their members (OutlookObject.cpp).
class COlRun;
struct COlKind;

class COlObject {
public:
    COlObject() = default;

    // Outlook's application object, created by its class id, with a run of its own; the
    // HRESULT of the creation.
    static HRESULT CreateApplication(COlObject& application);

    bool IsEmpty() const { return !object_; }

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
        return Reached(Call(method, arguments...), method);
    }

    // The same object asked for another of its interfaces (an item for the contact, the
    // distribution-list or the appointment interface); empty when it does not have it.
    COlObject As(REFIID iid) const;

private:
    COlObject(Microsoft::WRL::ComPtr<IDispatch> object, std::shared_ptr<COlRun> run,
              COlKind* kind);

    // The object a call answered, of the kind reached through member.
    COlObject Reached(const com::Variant& value, const wchar_t* member) const;
    com::Variant Invoke(const wchar_t* member, WORD flags,
                        std::span<const VARIANT> arguments) const;

    Microsoft::WRL::ComPtr<IDispatch> object_;
    std::shared_ptr<COlRun> run_;
    COlKind* kind_ = nullptr;
};
