// The COM class of the Quorvi server: IQuorviClient's methods over the object's own serial port.
// Every method returns S_OK and hands its result code (QuorviCodes.h) back in its last
// out-parameter; BSTRs and VARIANTs handed out are the caller's to free.
#pragma once

#include "DeviComm.h"
#include "Quorvi.h"

#include "com/ComServer.h"

#include <string>

class CQuorviClient : public com::DualDispatch<IQuorviClient>,
                      public com::EmptyConnectionPointContainer {
public:
    static constexpr int kClientBaud = 460800;

    void* FindInterface(REFIID iid) {
        return com::FindInterface<IQuorviClient, IDispatch, IConnectionPointContainer>(this, iid);
    }

    HRESULT STDMETHODCALLTYPE SetPort(BSTR bstrPortName) override;
    HRESULT STDMETHODCALLTYPE GetPort(BSTR* pbstrPortName) override;
    HRESULT STDMETHODCALLTYPE SetPortParam(int iOption, long lParam, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE GetPortParam(int iOption, long* plParam, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE OpenPort(long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE ClosePort(long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE IsPortOpen(long* pbOpen) override;
    HRESULT STDMETHODCALLTYPE SendCmd(BSTR bstrCmd, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE RecvCmd(BSTR* pbstrRecv, long* plRecvLen, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE DataInQueue(long* plDataLen) override;
    HRESULT STDMETHODCALLTYPE ClearRx(long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE SendData(VARIANT* pvarData, long lDataLen, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE RecvData(VARIANT* pvarData, long lBufLen, long* plRecvLen,
                                       long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE GetVer(long lOption, BSTR* pbstrVer) override;
    HRESULT STDMETHODCALLTYPE SetDtrRts(long lDtr, long lRts, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE SwitchFlowControl(unsigned char bytFlowControl,
                                                long* plErrCode) override;

private:
    std::wstring portName_;
    int baud_ = kClientBaud;
    DeviComm port_;
};
