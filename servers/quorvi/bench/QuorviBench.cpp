// How much time Quorvi adds to the phone link: round trips of a 40-byte command and a 200-byte
// reply through IQuorviClient, against an immediate peer on a pseudo-terminal pair, next to the
// same round trips on the bare line; and the rate of a 1 MB transfer from the peer.
//
// It needs the registered server and a serial pair of a test session, so run it inside one:
//     source scripts/lib.sh; choose_wine; start_wine_session; start_serial_pairs
//     register_servers; "$WINE" "$TEST_BUILD/bin/quorvi_bench.exe"
#include "Quorvi.h"
#include "SerialPairLease.h"
#include "SerialPeer.h"

#include "com/Automation.h"
#include "win32/Handles.h"

#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

constexpr int kRoundTrips = 500;
constexpr size_t kCommandBytes = 40;
constexpr size_t kReplyBytes = 200;
constexpr size_t kTransferBytes = 1 << 20;

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

double MedianMs(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2] * 1000;
}

// The two ways of talking to the line that are compared.
struct Client {
    std::function<void(const std::vector<uint8_t>&)> send;
    std::function<size_t()> receive; // bytes taken now, waiting briefly for some to come
};

double MedianRoundTripMs(const Client& client) {
    const std::vector<uint8_t> command(kCommandBytes, 'C');
    std::vector<double> times;
    for (int round = 0; round < kRoundTrips; ++round) {
        const double start = Now();
        client.send(command);
        for (size_t received = 0; received < kReplyBytes;)
            received += client.receive();
        times.push_back(Now() - start);
    }
    return MedianMs(times);
}

double BytesPerSecond(const Client& client, SerialPeer& peer) {
    const std::vector<uint8_t> block(kTransferBytes, 'T');
    const double start = Now();
    std::thread sender([&] { peer.Send(block); });
    for (size_t received = 0; received < kTransferBytes;)
        received += client.receive();
    const double seconds = Now() - start;
    sender.join();
    return kTransferBytes / seconds;
}

Client QuorviClientOf(IQuorviClient* server) {
    long code = 0;
    long receiveEvent = 0;
    server->GetPortParam(1000, &receiveEvent, &code);
    return {[server](const std::vector<uint8_t>& bytes) {
                long result = 0;
                com::Bstr text(std::wstring(bytes.begin(), bytes.end()));
                server->SendCmd(text.Get(), &result);
            },
            [server, receiveEvent] {
                WaitForSingleObject(LongToHandle(receiveEvent), 100);
                com::Bstr text;
                long length = 0, result = 0;
                server->RecvCmd(text.Receive(), &length, &result);
                return static_cast<size_t>(length);
            }};
}

// The bare line: the port opened directly, read by polling as fast as the thread can.
Client BareLineOf(HANDLE port) {
    return {[port](const std::vector<uint8_t>& bytes) {
                DWORD written = 0;
                WriteFile(port, bytes.data(), DWORD(bytes.size()), &written, nullptr);
            },
            [port] {
                uint8_t buffer[16384];
                DWORD read = 0;
                ReadFile(port, buffer, sizeof buffer, &read, nullptr);
                return static_cast<size_t>(read);
            }};
}

win32::UniqueHandle OpenBareLine(const std::wstring& name) {
    win32::UniqueHandle port =
        win32::OwnFileHandle(CreateFileW((L"\\\\.\\" + name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 5000};
    SetCommTimeouts(port.get(), &timeouts);
    return port;
}

} // namespace

int wmain() {
    SerialPairLease lease;
    if (!lease.IsHeld()) {
        std::fwprintf(stderr, L"%ls\n", lease.Problem().c_str());
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CLSID clsid;
    ComPtr<IQuorviClient> server;
    if (FAILED(CLSIDFromProgID(L"Quorvi.QuorviClient", &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IQuorviClient),
                                &server))) {
        std::fwprintf(stderr, L"Quorvi.QuorviClient is not registered\n");
        return 1;
    }
    SerialPeer peer(lease.PeerPortName());
    peer.StartAnswering(kCommandBytes, std::vector<uint8_t>(kReplyBytes, 'R'), true);

    long code = 0;
    server->SetPort(com::Bstr(lease.PortName()).Get());
    server->OpenPort(&code);
    if (code != 0) {
        std::fwprintf(stderr, L"OpenPort gave %ld\n", code);
        return 1;
    }
    const Client quorvi = QuorviClientOf(server.Get());
    const double quorviMs = MedianRoundTripMs(quorvi);
    peer.StopResponder();
    const double quorviRate = BytesPerSecond(quorvi, peer);
    server->ClosePort(&code);

    const win32::UniqueHandle port = OpenBareLine(lease.PortName());
    const Client bare = BareLineOf(port.get());
    peer.StartAnswering(kCommandBytes, std::vector<uint8_t>(kReplyBytes, 'R'), true);
    const double bareMs = MedianRoundTripMs(bare);
    peer.StopResponder();
    const double bareRate = BytesPerSecond(bare, peer);

    std::wprintf(L"round trip, %zu-byte command and %zu-byte reply, median of %d:\n", kCommandBytes,
                 kReplyBytes, kRoundTrips);
    std::wprintf(L"  through IQuorviClient %.3f ms, bare line %.3f ms: the server adds %.3f ms\n",
                 quorviMs, bareMs, quorviMs - bareMs);
    std::wprintf(L"1 MB from the peer: %.0f bytes/s through IQuorviClient, %.0f bytes/s bare\n",
                 quorviRate, bareRate);
    server.Reset();
    CoUninitialize();
    return 0;
}
