// The echo of Windows: IcmpSendEcho2 with an event, so the request runs while the windows keep working.

#include "update/EchoClient.h"

#ifdef Q_OS_WIN

#include <QPointer>
#include <QWinEventNotifier>
#include <QtEndian>

// The Windows headers depend on their order: sockets, then the base, then the IP helper and its echo.
#include <winsock2.h>

#include <windows.h>
#include <winternl.h>

#include <iphlpapi.h>

#include <icmpapi.h>

#include <cstring>

namespace {

// One request in flight. It lives until Windows has signalled its event, even when its client dropped it
// meanwhile, because Windows writes the reply into its buffer up to then.
class PendingEcho : public QObject
{
public:
    PendingEcho(HANDLE icmp, HANDLE event)
        : icmp(icmp), event(event),
          replies(qsizetype(sizeof(ICMP_ECHO_REPLY) + EchoClient::kPayloadSize + 8 + sizeof(IO_STATUS_BLOCK)), '\0'),
          notifier(event)
    {
    }

    ~PendingEcho() override
    {
        notifier.setEnabled(false);
        ::CloseHandle(event);
        ::IcmpCloseHandle(icmp);
    }

    HANDLE icmp;
    HANDLE event;
    QByteArray replies;
    QWinEventNotifier notifier;
};

EchoResult parseReplies(PendingEcho *pending, IPAddr destination, const QByteArray &payload)
{
    const DWORD count = ::IcmpParseReplies(pending->replies.data(), DWORD(pending->replies.size()));
    if (count == 0)
        return {};
    const auto *reply = reinterpret_cast<const ICMP_ECHO_REPLY *>(pending->replies.constData());
    // Windows matches identifier and sequence itself; the source and the payload are checked here.
    if (reply->Status != IP_SUCCESS || reply->Address != destination || reply->DataSize != payload.size() ||
        std::memcmp(reply->Data, payload.constData(), size_t(payload.size())) != 0)
        return {};
    return {EchoResult::Status::Answered, int(reply->DataSize) + 8, false, {}};
}

class IcmpSendEchoClient : public EchoClient
{
public:
    IcmpSendEchoClient() : m_payload(echoPayload()) {}

    void send(quint32 address, int timeoutMs, Report report) override
    {
        cancel();
        startRequest(std::move(report));
        const HANDLE icmp = ::IcmpCreateFile();
        if (icmp == INVALID_HANDLE_VALUE) {
            reportRequestLater({EchoResult::Status::Failed, 0, true, qt_error_string(int(::GetLastError()))});
            return;
        }
        const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!event) {
            const DWORD error = ::GetLastError();
            ::IcmpCloseHandle(icmp);
            reportRequestLater({EchoResult::Status::Failed, 0, false, qt_error_string(int(error))});
            return;
        }
        auto *pending = new PendingEcho(icmp, event);
        const IPAddr destination = qToBigEndian(address);
        const DWORD sent = ::IcmpSendEcho2(icmp, event, nullptr, nullptr, destination,
                                           const_cast<char *>(m_payload.constData()), WORD(m_payload.size()), nullptr,
                                           pending->replies.data(), DWORD(pending->replies.size()), DWORD(timeoutMs));
        if (sent == 0 && ::GetLastError() != ERROR_IO_PENDING) {
            const DWORD error = ::GetLastError();
            delete pending;
            reportRequestLater({EchoResult::Status::Failed, 0, false, qt_error_string(int(error))});
            return;
        }
        QPointer<IcmpSendEchoClient> self(this);
        const quint64 request = currentRequest();
        const QByteArray payload = m_payload;
        connect(&pending->notifier, &QWinEventNotifier::activated, pending,
                [pending, self, request, destination, payload] {
                    const EchoResult result = parseReplies(pending, destination, payload);
                    pending->deleteLater();
                    if (self && self->currentRequest() == request)
                        self->reportRequest(result);
                });
        pending->notifier.setEnabled(true);
    }

    void cancel() override { dropRequest(); }

private:
    const QByteArray m_payload;
};

} // namespace

std::unique_ptr<EchoClient> makeSystemEchoClient()
{
    return std::make_unique<IcmpSendEchoClient>();
}

#endif // Q_OS_WIN
