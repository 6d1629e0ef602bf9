#pragma once

// The rules of the communication parameters window that need no widget: the checks made before saving,
// the dot key's moves between address byte edits, and which SNMPv3 rows are shown.

#include "parameters/ParGen.h"

#include <QList>
#include <QString>

#include <optional>

// A refused check: the string table entry of its message and the field the message speaks of, which the
// window puts the focus on.
struct ParGenCheckFailure
{
    int entry;
    ParGenField field;
};

// Runs the 26 checks in their order over the record's texts and flags and gives every one that fails, in
// that order. A number that is not a number counts as -1.
QList<ParGenCheckFailure> parGenCheckFailures(const Par_Gen &record);
// The first failure of parGenCheckFailures, or nothing when all pass.
std::optional<ParGenCheckFailure> Controllo_Dati(const Par_Gen &record);

// The dot rule: the address byte that follows the given one in its chain (the OPC UA server's IP, mask,
// gateway and DNS bytes; the SNMP agent's IP, mask and gateway bytes). Nothing for the last byte of a
// chain and for every field that is not an address byte.
std::optional<ParGenField> dotRuleNext(ParGenField field);
// Whether the field is an address byte, so its edit takes the dot rule.
bool hasDotRule(ParGenField field);

// Which SNMPv3 rows the SNMP agent panel shows, and the control whose bottom edge sizes the panel.
struct SnmpV3Rows
{
    bool userAndSecurityLevel; // User and Security Level rows
    bool authority;            // Authority and Authority Mode rows
    bool privacy;              // Privacy and Privacy Mode rows
    QString lowestControl;
};

SnmpV3Rows snmpV3Rows(bool version3, int securityLevel);
