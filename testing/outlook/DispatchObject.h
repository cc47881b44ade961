// The base of the stand-in's objects: IDispatch answered from a table of member names, without a
// type library. Names are matched without regard to case, as automation clients expect; every
// call is counted for the store's failure switches ("Class.Member") before it is answered.
//
//     class CRecipientObject : public CDispatchObject {
//     public:
//         CRecipientObject(...) : CDispatchObject(session, L"Recipient", {L"Name", L"Address"}) {}
//     protected:
//         HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
//                        VARIANT* result) override;
//     };
//
// Objects are made with NewObject<T>(result, ...), which counts them in the module's lock.
#pragma once

#include "PropertyTable.h"
#include "StoreSession.h"

#include "com/Automation.h"
#include "com/ComObject.h"

#include <windows.h>
#include <oaidl.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace standin {

// The arguments of one call in their declared order.
class CallArguments {
public:
    explicit CallArguments(const DISPPARAMS* params) : params_(params) {}
    UINT Count() const { return params_ ? params_->cArgs : 0; }
    // The argument at the declared position; null when it was not given.
    const VARIANT* At(UINT position) const;
    // The argument converted; false when it is missing or has no such value.
    bool Text(UINT position, std::wstring& text) const;
    bool Int(UINT position, long& value) const;

private:
    const DISPPARAMS* params_;
};

class CDispatchObject : public IDispatch {
public:
    CDispatchObject(std::shared_ptr<CStoreSession> session, std::wstring className,
                    std::vector<std::wstring> members, std::vector<IID> kindIids = {});
    virtual ~CDispatchObject() = default;

    void* FindInterface(REFIID iid);

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

protected:
    // Answers a call of one of the members (named as the table writes it).
    virtual HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                           VARIANT* result) = 0;

    CStoreSession& Session() { return *session_; }
    const std::shared_ptr<CStoreSession>& SessionPointer() const { return session_; }

private:
    std::shared_ptr<CStoreSession> session_;
    std::wstring className_;
    std::vector<std::wstring> members_;
    std::vector<IID> kindIids_;
};

// A new object of class T as the result of a call.
template <class T, class... Args> HRESULT NewObject(VARIANT* result, Args&&... args) {
    if (!result) {
        return S_OK;
    }
    try {
        auto* object = new com::ComObject<T>(std::forward<Args>(args)...);
        VariantInit(result);
        result->vt = VT_DISPATCH;
        result->pdispVal = object;
        object->AddRef();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// Nothing, as Outlook answers when there is no object to give.
HRESULT AnswerNothing(VARIANT* result);
// The value of a property of the given type, from its stored text.
HRESULT AnswerStored(PropertyType type, const std::wstring& text, VARIANT* result);
// A put's value as stored text for a property of the given type; false when it has none.
bool StoredTextOf(PropertyType type, const VARIANT& value, std::wstring& text);

} // namespace standin
