#pragma once

// A stand-in for the maker's version server, listening on 127.0.0.1 only: each request gets the next
// scripted reply, and the head of every request is kept. A reply may also be silence, for the time-out.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// The version checks of a test talk to 127.0.0.1 directly, whatever proxy the machine is set up with.
inline void connectWithoutProxy()
{
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

class VersionServer
{
public:
    struct Reply
    {
        QByteArray body;
        int status = 200;
        QByteArray extraHeaders; // each line ending in "\r\n"
        bool silent = false;     // reads the request and never answers
    };

    VersionServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { acceptAll(); });
    }

    bool isListening() const { return m_server.isListening(); }
    // The base address to give the version check: scheme, loopback address and port.
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

    void reply(const QByteArray &body, int status = 200, const QByteArray &extraHeaders = QByteArray())
    {
        m_script.append({body, status, extraHeaders, false});
    }
    void neverAnswer() { m_script.append({QByteArray(), 0, QByteArray(), true}); }

    // The head of each request received, in order.
    QList<QByteArray> requests;
    int connections = 0;

private:
    void acceptAll()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++connections;
            auto *received = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [received] { delete received; });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                received->append(socket->readAll());
                const qsizetype end = received->indexOf("\r\n\r\n");
                if (end < 0 || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                requests.append(received->left(end));
                answer(socket);
            });
        }
    }

    void answer(QTcpSocket *socket)
    {
        const Reply next = m_script.isEmpty() ? Reply{QByteArray(), 404, QByteArray(), false} : m_script.takeFirst();
        if (next.silent)
            return;
        QByteArray response = "HTTP/1.1 " + QByteArray::number(next.status) + " Scripted\r\n";
        response += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(next.body.size()) + "\r\n";
        response += "Connection: close\r\n" + next.extraHeaders + "\r\n" + next.body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QList<Reply> m_script;
};
