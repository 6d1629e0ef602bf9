// The echo of POSIX systems: an ICMP datagram socket ("unprivileged ping"), or a raw ICMP socket where the
// system allows no datagram ones to this user.

#include "update/EchoClient.h"

#ifndef Q_OS_WIN

#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr quint8 kEchoRequest = 8;
constexpr quint8 kEchoReply = 0;
constexpr int kIcmpHeaderSize = 8;
constexpr int kLargestDatagram = 65536;

quint16 internetChecksum(const uchar *data, qsizetype size)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i + 1 < size; i += 2)
        sum += quint32(data[i]) << 8 | data[i + 1];
    if (size % 2)
        sum += quint32(data[size - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

class IcmpSocketEcho : public EchoClient
{
public:
    IcmpSocketEcho() : m_payload(echoPayload())
    {
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, [this] { finish({}); });
    }

    ~IcmpSocketEcho() override { closeSocket(); }

    void send(quint32 address, int timeoutMs, Report report) override
    {
        cancel();
        startRequest(std::move(report));
        m_target = address;
        const QString failure = openSocket();
        if (!failure.isEmpty()) {
            reportRequestLater({EchoResult::Status::Failed, 0, true, failure});
            return;
        }
        ++m_sequence;
        const QByteArray request = echoRequest();
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = qToBigEndian(address);
        if (::sendto(m_fd, request.constData(), size_t(request.size()), 0, reinterpret_cast<const sockaddr *>(&to),
                     sizeof to) < 0) {
            const int error = errno;
            closeSocket();
            reportRequestLater({EchoResult::Status::Failed, 0, false, systemError(error)});
            return;
        }
        // A datagram socket puts its own port in the identifier field; the reply carries that one back.
        if (!m_raw) {
            sockaddr_in local{};
            socklen_t length = sizeof local;
            if (::getsockname(m_fd, reinterpret_cast<sockaddr *>(&local), &length) == 0)
                m_identifier = qFromBigEndian(local.sin_port);
        }
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { readReplies(); });
        m_timeout.start(timeoutMs);
    }

    void cancel() override
    {
        dropRequest();
        m_timeout.stop();
        closeSocket();
    }

private:
    // Opens the socket of one request; empty on success, else why neither kind could be opened.
    QString openSocket()
    {
        m_raw = false;
        m_fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
        if (m_fd >= 0) {
            setNonBlocking(m_fd);
            return {};
        }
        const int datagramError = errno;
        m_fd = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
        if (m_fd >= 0) {
            setNonBlocking(m_fd);
            m_raw = true;
            // The raw socket keeps the identifier it is given: one of this request's own.
            m_identifier = quint16(::getpid() ^ m_sequence);
            return {};
        }
        const int rawError = errno;
        return QStringLiteral("ICMP datagram socket: %1; raw ICMP socket: %2")
            .arg(systemError(datagramError), systemError(rawError));
    }

    QByteArray echoRequest() const
    {
        QByteArray packet(kIcmpHeaderSize, '\0');
        packet[0] = char(kEchoRequest);
        qToBigEndian(m_identifier, packet.data() + 4);
        qToBigEndian(m_sequence, packet.data() + 6);
        packet += m_payload;
        qToBigEndian(internetChecksum(reinterpret_cast<const uchar *>(packet.constData()), packet.size()),
                     packet.data() + 2);
        return packet;
    }

    void readReplies()
    {
        QByteArray buffer(kLargestDatagram, Qt::Uninitialized);
        for (;;) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t received =
                ::recvfrom(m_fd, buffer.data(), size_t(buffer.size()), 0, reinterpret_cast<sockaddr *>(&from), &length);
            if (received < 0) {
                // An ICMP error for the request (host unreachable) is no answer: the time-out still decides,
                // so a failing network is not flooded with requests.
                if (errno == EINTR || errno == ECONNREFUSED || errno == EHOSTUNREACH || errno == ENETUNREACH)
                    continue;
                return;
            }
            const int icmpSize = matchingReplySize(buffer, int(received), qFromBigEndian(from.sin_addr.s_addr));
            if (icmpSize > 0) {
                finish({EchoResult::Status::Answered, icmpSize, false, {}});
                return;
            }
        }
    }

    // The size of the ICMP message when the datagram is the echo reply to the request in flight; 0 for
    // anything else a raw socket sees (other programs' traffic, our own request on the loopback).
    int matchingReplySize(const QByteArray &buffer, int size, quint32 source) const
    {
        if (source != m_target)
            return 0;
        const auto *bytes = reinterpret_cast<const uchar *>(buffer.constData());
        int offset = 0;
        // A raw socket delivers the IP header too; an ICMP message never starts with a 4 in its high nibble.
        if (size > 0 && bytes[0] >> 4 == 4)
            offset = (bytes[0] & 0x0F) * 4;
        const int icmpSize = size - offset;
        if (icmpSize != kIcmpHeaderSize + m_payload.size())
            return 0;
        const uchar *icmp = bytes + offset;
        if (icmp[0] != kEchoReply || icmp[1] != 0)
            return 0;
        if (qFromBigEndian<quint16>(icmp + 4) != m_identifier || qFromBigEndian<quint16>(icmp + 6) != m_sequence)
            return 0;
        if (internetChecksum(icmp, icmpSize) != 0)
            return 0;
        if (std::memcmp(icmp + kIcmpHeaderSize, m_payload.constData(), size_t(m_payload.size())) != 0)
            return 0;
        return icmpSize;
    }

    void finish(const EchoResult &result)
    {
        m_timeout.stop();
        closeSocket();
        reportRequest(result);
    }

    void closeSocket()
    {
        // The reply that ends a request arrives through the notifier's own signal, so it goes later.
        if (m_notifier) {
            m_notifier->setEnabled(false);
            m_notifier->deleteLater();
            m_notifier = nullptr;
        }
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    const QByteArray m_payload;
    int m_fd = -1;
    bool m_raw = false;
    quint16 m_identifier = 0;
    quint16 m_sequence = 0;
    quint32 m_target = 0;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_timeout;
};

} // namespace

std::unique_ptr<EchoClient> makeSystemEchoClient()
{
    return std::make_unique<IcmpSocketEcho>();
}

#endif // Q_OS_WIN
