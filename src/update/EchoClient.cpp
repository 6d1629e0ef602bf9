#include "update/EchoClient.h"

QByteArray echoPayload()
{
    // A counting pattern, so a reply that lost or swapped bytes does not match.
    QByteArray payload(EchoClient::kPayloadSize, Qt::Uninitialized);
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i & 0xFF);
    return payload;
}
