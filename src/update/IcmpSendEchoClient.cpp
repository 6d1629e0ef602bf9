// The echo of Windows: IcmpSendEcho2 with an event, so the request runs while the windows keep working.

#include "update/EchoClient.h"

#include <QPointer>
#include <QTimer>
#include <QWinEventNotifier>
#include <QtEndian>

#include <icmpapi.h>
#include <iphlpapi.h>
#include <windows.h>
#include <winsock2.h>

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
        m_report = std::move(report);
        const HANDLE icmp = ::IcmpCreateFile();
        if (icmp == INVALID_HANDLE_VALUE) {
            reportLater({EchoResult::Status::Failed, 0, true, qt_error_string(int(::GetLastError()))});
            return;
        }
        const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!event) {
            const DWORD error = ::GetLastError();
            ::IcmpCloseHandle(icmp);
            reportLater({EchoResult::Status::Failed, 0, false, qt_error_string(int(error))});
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
            reportLater({EchoResult::Status::Failed, 0, false, qt_error_string(int(error))});
            return;
        }
        QPointer<IcmpSendEchoClient> self(this);
        const quint64 request = m_request;
        const QByteArray payload = m_payload;
        connect(&pending->notifier, &QWinEventNotifier::activated, pending,
                [pending, self, request, destination, payload] {
                    const EchoResult result = parseReplies(pending, destination, payload);
                    pending->deleteLater();
                    if (self && self->m_request == request)
                        self->finish(result);
                });
        pending->notifier.setEnabled(true);
    }

    void cancel() override
    {
        ++m_request;
        m_report = nullptr;
    }

private:
    void finish(const EchoResult &result)
    {
        Report report = std::move(m_report);
        m_report = nullptr;
        if (report)
            report(result);
    }

    void reportLater(const EchoResult &result)
    {
        // A later request or a cancel in between makes this report stale.
        QTimer::singleShot(0, this, [this, result, request = m_request] {
            if (request == m_request)
                finish(result);
        });
    }

    const QByteArray m_payload;
    quint64 m_request = 0;
    Report m_report;
};

} // namespace

std::unique_ptr<EchoClient> makeSystemEchoClient()
{
    return std::make_unique<IcmpSendEchoClient>();
}
