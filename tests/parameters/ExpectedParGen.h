#pragma once

// What a new configuration holds, written out by hand for the tests.

#include <QList>
#include <QPair>
#include <QString>

// The 46 elements in file order, each with its window default.
inline const QList<QPair<QString, QString>> kDefaults = {
    {"OPC_UA_Server_IP1", "192"},
    {"OPC_UA_Server_IP2", "168"},
    {"OPC_UA_Server_IP3", "0"},
    {"OPC_UA_Server_IP4", "10"},
    {"OPC_UA_Server_SM1", "255"},
    {"OPC_UA_Server_SM2", "255"},
    {"OPC_UA_Server_SM3", "255"},
    {"OPC_UA_Server_SM4", "0"},
    {"OPC_UA_Server_GAT1", "192"},
    {"OPC_UA_Server_GAT2", "168"},
    {"OPC_UA_Server_GAT3", "0"},
    {"OPC_UA_Server_GAT4", "1"},
    {"OPC_UA_Server_EN_GAT", "0"},
    {"OPC_UA_Server_DNS1", "8"},
    {"OPC_UA_Server_DNS2", "8"},
    {"OPC_UA_Server_DNS3", "8"},
    {"OPC_UA_Server_DNS4", "8"},
    {"OPC_UA_Server_EN_DNS", "0"},
    {"OPC_UA_Server_Port", "4840"},
    {"NTP_Server_URL", ""},
    {"NTP_Poll_Time", ""},
    {"SNMP_Agent_IP1", "192"},
    {"SNMP_Agent_IP2", "168"},
    {"SNMP_Agent_IP3", "0"},
    {"SNMP_Agent_IP4", "5"},
    {"SNMP_Agent_SM1", "255"},
    {"SNMP_Agent_SM2", "255"},
    {"SNMP_Agent_SM3", "255"},
    {"SNMP_Agent_SM4", "0"},
    {"SNMP_Agent_GAT1", "192"},
    {"SNMP_Agent_GAT2", "168"},
    {"SNMP_Agent_GAT3", "0"},
    {"SNMP_Agent_GAT4", "1"},
    {"SNMP_Agent_EN_GAT", "0"},
    {"SNMP_Agent_Name_of_Station", "devicename1"},
    {"SNMP_Agent_Contact", ""},
    {"SNMP_Agent_Location", ""},
    {"SNMP_Agent_VERSION1", "0"},
    {"SNMP_Agent_VERSION2", "0"},
    {"SNMP_Agent_VERSION3", "0"},
    {"SNMP_Agent_VER3_USER", ""},
    {"SNMP_Agent_VER3_SECURITY_LEVEL", "NoAuthority NoPrivacy"},
    {"SNMP_Agent_VER3_AUTHORITY", ""},
    {"SNMP_Agent_VER3_AUTHORITY_MODE", "MD5"},
    {"SNMP_Agent_VER3_PRIVACY", ""},
    {"SNMP_Agent_VER3_PRIVACY_MODE", "DES"},
};
