/*
 * Tests the object framework of ComServer.h through CTestObject, which exposes IPersist and an
 * empty connection point container. The tests cover COM identity, the module lock count held by
 * each live object and factory, aggregation under Outer, factories handed out by kModule, and the
 * empty container's enumerator. kModule lists only kTestClsid, with no scripts and no variables,
 * so only GetClassObject and CanUnloadNow are exercised. Several tests compare ModuleLockCount
 * with a value read before they start, so each one must release everything it creates.
 */
#include "com/ComServer.h"

#include <gtest/gtest.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

const CLSID kTestClsid = {
    0x0c6e3a52, 0x6b1a, 0x4c11, {0x9e, 0x3b, 0x6d, 0x2c, 0x4f, 0x0a, 0x1b, 0x02}};

class CTestObject : public IPersist, public com::EmptyConnectionPointContainer {
public:
    void* FindInterface(REFIID iid) {
        // Lists the interfaces the object answers; any other IID, such as IDispatch, gets
        // E_NOINTERFACE.
        return com::FindInterface<IPersist, IConnectionPointContainer>(this, iid);
    }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override {
        *clsid = kTestClsid;
        return S_OK;
    }
};

// An outer object that aggregates a CTestObject and hands out its IPersist as its own.
class Outer : public IUnknown {
public:
    // Aggregation must ask for IID_IUnknown. inner_ then receives the inner object's own IUnknown,
    // which Outer keeps for forwarding and releasing.
    HRESULT Aggregate() { return com::CreateComObject<CTestObject>(this, IID_IUnknown, &inner_); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override {
        if (IsEqualIID(iid, IID_IUnknown)) {
            *ppv = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        // Every other IID is forwarded to the inner object. Its interfaces then count references
        // on Outer and report Outer as their identity.
        return static_cast<IUnknown*>(inner_)->QueryInterface(iid, ppv);
    }
    // Plain counters with no deletion, because Outer lives on the stack. references starts at 1
    // for that stack ownership.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    // Releasing through the inner IUnknown ends the inner object and its hold on the module lock
    // count.
    void ReleaseInner() { static_cast<IUnknown*>(inner_)->Release(); }

    ULONG references = 1;

private:
    void* inner_ = nullptr;
};

// CreateComObject<CTestObject> serves directly as the class's create function.
const com::ServerClass kClasses[] = {{&kTestClsid, &com::CreateComObject<CTestObject>}};
const com::ServerModule kModule({kClasses, {}, {}});

TEST(ComObject, AnswersItsInterfacesWithOneIdentity) {
    ComPtr<IPersist> persist;
    ASSERT_EQ(com::CreateComObject<CTestObject>(nullptr, IID_IPersist, &persist), S_OK);
    ComPtr<IUnknown> viaPersist, viaContainer;
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(persist.As(&container), S_OK);
    ASSERT_EQ(persist.As(&viaPersist), S_OK);
    ASSERT_EQ(container.As(&viaContainer), S_OK);
    // Equal IUnknown pointers reached from both interfaces show that the object has a single
    // identity.
    EXPECT_EQ(viaPersist.Get(), viaContainer.Get());
    ComPtr<IDispatch> dispatch;
    EXPECT_EQ(persist.As(&dispatch), E_NOINTERFACE);
    EXPECT_EQ(dispatch.Get(), nullptr);
}

TEST(ComObject, CountsInTheModuleLockWhileAlive) {
    long before = com::ModuleLockCount();
    {
        ComPtr<IPersist> persist;
        ASSERT_EQ(com::CreateComObject<CTestObject>(nullptr, IID_IPersist, &persist), S_OK);
        EXPECT_EQ(com::ModuleLockCount(), before + 1);
    }
    EXPECT_EQ(com::ModuleLockCount(), before);
}

TEST(ComObject, AggregatedInterfacesDelegateToTheOuterObject) {
    long before = com::ModuleLockCount();
    Outer outer;
    ASSERT_EQ(outer.Aggregate(), S_OK);
    ComPtr<IPersist> persist;
    ASSERT_EQ(outer.QueryInterface(IID_IPersist, &persist), S_OK);
    // The count of 2 is the stack ownership plus the IPersist handed out by the inner object.
    EXPECT_EQ(outer.references, 2u); // the inner interface counts on the outer object
    ComPtr<IUnknown> identity;
    ASSERT_EQ(persist.As(&identity), S_OK);
    // An aggregated interface reports the outer object as its identity.
    EXPECT_EQ(identity.Get(), static_cast<IUnknown*>(&outer));
    CLSID clsid{};
    EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, kTestClsid));
    identity.Reset();
    persist.Reset();
    // Once both interface references are released, Outer's count is back to its starting 1.
    EXPECT_EQ(outer.references, 1u);
    outer.ReleaseInner();
    EXPECT_EQ(com::ModuleLockCount(), before);
}

TEST(ComObject, AggregationMustAskForIUnknown) {
    Outer outer;
    // Seeded with a non-null value, so the check shows that the failure clears the out pointer.
    void* inner = reinterpret_cast<void*>(1);
    EXPECT_EQ(com::CreateComObject<CTestObject>(&outer, IID_IPersist, &inner),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(inner, nullptr);
}

TEST(ServerModule, HandsOutFactoriesOfItsClassesOnly) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(kModule.GetClassObject(kTestClsid, IID_IClassFactory, &factory), S_OK);
    ComPtr<IPersist> persist;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPersist, &persist), S_OK);
    void* other = nullptr;
    // IID_IPersist is used as a GUID that is not in the class table.
    EXPECT_EQ(kModule.GetClassObject(IID_IPersist, IID_IClassFactory, &other),
              CLASS_E_CLASSNOTAVAILABLE);
}

TEST(ServerModule, CanUnloadOnlyWithoutObjectsAndLocks) {
    // Assumes no earlier test in this process has left an object or lock alive.
    ASSERT_EQ(kModule.CanUnloadNow(), S_OK);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(kModule.GetClassObject(kTestClsid, IID_IClassFactory, &factory), S_OK);
    EXPECT_EQ(kModule.CanUnloadNow(), S_FALSE);
    // LockServer(TRUE) keeps the module loaded even after the factory itself is released.
    factory->LockServer(TRUE);
    factory.Reset();
    EXPECT_EQ(kModule.CanUnloadNow(), S_FALSE);
    ComPtr<IClassFactory> again;
    ASSERT_EQ(kModule.GetClassObject(kTestClsid, IID_IClassFactory, &again), S_OK);
    // The lock is taken back through a different factory, because the count is kept per module,
    // not per factory.
    again->LockServer(FALSE);
    again.Reset();
    EXPECT_EQ(kModule.CanUnloadNow(), S_OK);
}

TEST(EmptyConnectionPointContainer, OffersNoConnectionPoint) {
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(com::CreateComObject<CTestObject>(nullptr, IID_IConnectionPointContainer, &container),
              S_OK);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, &point), CONNECT_E_NOCONNECTION);
    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(&points), S_OK);
    IConnectionPoint* found = nullptr;
    // fetched is seeded with 7, so the check proves that Next writes 0 into it.
    ULONG fetched = 7;
    EXPECT_EQ(points->Next(1, &found, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    ComPtr<IEnumConnectionPoints> copy;
    // Even an empty enumerator can be cloned.
    EXPECT_EQ(points->Clone(&copy), S_OK);
}

} // namespace
