#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The version check's HTTP client: asks the maker's web server which program version is published. The
// request never blocks the window: the answer comes later through the callback, and a server that does not
// answer within the time-out counts as no newer version, as does any failure.
class VersionChecker : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeout = 10000;

    explicit VersionChecker(QObject *parent = nullptr);
    ~VersionChecker() override;

    // The server's scheme, host and port; the maker's web server unless a test gives its own.
    void setServerUrl(const QUrl &url) { m_serverUrl = url; }
    QUrl serverUrl() const { return m_serverUrl; }
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }

    // Sends the question; done(newer) runs later, on this thread, exactly once, unless the checker is
    // destroyed first.
    using Done = std::function<void(bool newer)>;
    void check(const Done &done);
    int pendingChecks() const { return int(m_replies.size()); }

private:
    void finish(QNetworkReply *reply, const Done &done);

    QUrl m_serverUrl;
    int m_timeout = kDefaultTimeout;
    // Created at the first check, so that a run without checks has no network object at all.
    QNetworkAccessManager *m_manager = nullptr;
    QList<QNetworkReply *> m_replies;
};
