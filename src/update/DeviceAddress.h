#pragma once

#include <QString>

#include <optional>

// The device's address as the reachability test takes it: a dotted IPv4 text that Split_IP_Address accepts
// and whose four parts are plain decimal numbers ("192.168.2.205"). Any other text, a host name included,
// gives nothing: the address is never looked up by name. The value is in host byte order, the first part
// in the highest byte.
std::optional<quint32> numericIpv4Address(const QString &text);
