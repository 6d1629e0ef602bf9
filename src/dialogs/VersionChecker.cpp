#include "dialogs/VersionChecker.h"

#include "common/Maker.h"
#include "dialogs/ProgramVersion.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace {

// The reply is a dozen characters; anything this long is not the version server talking.
constexpr qint64 kMaxReplySize = qint64(64) * 1024;

} // namespace

VersionChecker::VersionChecker(QObject *parent)
    : QObject(parent), m_serverUrl(QStringLiteral("http://") + Maker::kWebAddress)
{
}

VersionChecker::~VersionChecker()
{
    // The callbacks belong to windows that may already be gone: no reply may report any more.
    for (QNetworkReply *reply : std::as_const(m_replies)) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        delete reply;
    }
}

void VersionChecker::check(const Done &done)
{
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);

    QUrl url = m_serverUrl;
    url.setPath(QStringLiteral("/home/download/GetversionSW.asp"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("nomesw"), kVersionProductCode);
    url.setQuery(query);

    QNetworkRequest request(url);
    // No cookies kept or sent, no redirect to another place, one plain HTTP/1.1 exchange.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QNetworkReply *reply = m_manager->get(request);
    m_replies.append(reply);
    connect(reply, &QNetworkReply::readyRead, this, [reply] {
        if (reply->bytesAvailable() > kMaxReplySize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, done] { finish(reply, done); });
    auto *timeout = new QTimer(reply);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
    timeout->start(m_timeout);
}

void VersionChecker::finish(QNetworkReply *reply, const Done &done)
{
    if (!m_replies.removeOne(reply))
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An error, an error status or a time-out leaves the reply empty: no newer version.
    QByteArray body;
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        body = reply->read(kMaxReplySize);
    reply->deleteLater();
    if (done)
        done(newerVersionInReply(QString::fromUtf8(body)));
}
