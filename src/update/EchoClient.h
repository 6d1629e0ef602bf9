#pragma once

// The reachability test's only contact with the network: one ICMP echo request at a time to a numeric IPv4
// address. There is no way to hand it a host name, so nothing is ever looked up by name.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The outcome of one echo request.
struct EchoResult
{
    enum class Status {
        Answered,    // a matching echo reply came back
        NotAnswered, // nothing matching came back within the time-out
        Failed,      // the request could not be sent
    };
    Status status = Status::NotAnswered;
    // Bytes of the reply's ICMP message (header and payload); 0 unless answered.
    int bytesReceived = 0;
    // Failed because this computer lets the program open no echo socket at all (for instance unprivileged
    // ping disabled and no right to raw sockets), rather than because of the address.
    bool noSocket = false;
    // Failed: the system's reason.
    QString error;
};

class EchoClient : public QObject
{
    Q_OBJECT

public:
    // The payload of every request: a reply must carry the same bytes back.
    static constexpr int kPayloadSize = 1024;

    using Report = std::function<void(const EchoResult &)>;

    // Sends one echo request to the address (host byte order, first dotted part in the highest byte) and
    // reports once, through the event loop, never from inside send: the matching reply as soon as it comes,
    // NotAnswered when timeoutMs pass without one, or the failure. A request still in flight is dropped.
    virtual void send(quint32 address, int timeoutMs, Report report) = 0;
    // Drops the request in flight, if any; its report never comes.
    virtual void cancel() = 0;

protected:
    // The bookkeeping every echo shares: one request in flight, reported once, and never after a later
    // request or a cancel.
    void startRequest(Report report);
    void dropRequest();
    quint64 currentRequest() const { return m_request; }
    // Reports the request in flight now; nothing when it was reported or dropped already.
    void reportRequest(const EchoResult &result);
    // Reports the request in flight through the event loop, unless it is dropped meanwhile.
    void reportRequestLater(const EchoResult &result);

private:
    Report m_report;
    quint64 m_request = 0;
};

// The platform's echo: an ICMP datagram socket, or a raw ICMP socket where datagram ones are not allowed,
// on Linux; IcmpSendEcho2 on Windows.
std::unique_ptr<EchoClient> makeSystemEchoClient();

// The payload bytes of every request.
QByteArray echoPayload();
