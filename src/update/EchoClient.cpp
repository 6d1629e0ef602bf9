/*
 * Shared request bookkeeping for echo clients. A counter numbers each request; deferred reports
 * compare the number captured at scheduling with the current one, so a later request or a cancel
 * silences them.
 */
#include "update/EchoClient.h"

#include <QTimer>

QByteArray echoPayload()
{
    // A counting pattern, so a reply that lost or swapped bytes does not match.
    QByteArray payload(EchoClient::kPayloadSize, Qt::Uninitialized);
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i & 0xFF);
    return payload;
}

void EchoClient::startRequest(Report report)
{
    dropRequest();
    m_report = std::move(report);
}

void EchoClient::dropRequest()
{
    // Bumping the number makes every report already queued by reportRequestLater find a mismatch
    // and do nothing.
    ++m_request;
    m_report = nullptr;
}

void EchoClient::reportRequest(const EchoResult &result)
{
    // The callback is moved out and cleared before it runs, so a callback that starts a new
    // request keeps its new report and this one cannot fire twice.
    Report report = std::move(m_report);
    m_report = nullptr;
    if (report)
        report(result);
}

void EchoClient::reportRequestLater(const EchoResult &result)
{
    QTimer::singleShot(0, this, [this, result, request = m_request] {
        if (request == m_request)
            reportRequest(result);
    });
}
