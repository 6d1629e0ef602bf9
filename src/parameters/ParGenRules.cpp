/*
 * Keeps the window's widget-free rules as static tables: 26 range checks run in list order, and
 * two address chains that set where the dot key moves. parGenCheckFailures walks the checks over a
 * Par_Gen and collects every failure; Controllo_Dati keeps only the first, so table order decides
 * which field the window focuses. snmpV3Rows maps the version 3 flag and the security level code
 * to the rows shown.
 */
#include "parameters/ParGenRules.h"

#include "text/IntegerText.h"

#include <QList>

namespace {

using F = ParGenField;

struct RangeCheck
{
    F field;
    qint32 minimum;
    qint32 maximum;
    int entry;
    // The flag field that must be on for the check to run; with nullopt the check runs every time.
    std::optional<F> onlyWhileTicked;
};

// Refused on the OPC UA port even though it lies inside 0 to 65535.
constexpr qint32 kForbiddenPort = 10000;

const QList<RangeCheck> &rangeChecks()
{
    // The four OPC UA DNS bytes have no entry, so any text passes for them.
    static const QList<RangeCheck> checks = {
        {F::OPC_UA_Server_IP1, 0, 255, 922, std::nullopt},
        {F::OPC_UA_Server_IP2, 0, 255, 923, std::nullopt},
        {F::OPC_UA_Server_IP3, 0, 255, 924, std::nullopt},
        {F::OPC_UA_Server_IP4, 0, 255, 925, std::nullopt},
        {F::OPC_UA_Server_SM1, 0, 255, 926, std::nullopt},
        {F::OPC_UA_Server_SM2, 0, 255, 927, std::nullopt},
        {F::OPC_UA_Server_SM3, 0, 255, 928, std::nullopt},
        {F::OPC_UA_Server_SM4, 0, 255, 929, std::nullopt},
        {F::OPC_UA_Server_GAT1, 0, 255, 930, F::OPC_UA_Server_EN_GAT},
        {F::OPC_UA_Server_GAT2, 0, 255, 931, F::OPC_UA_Server_EN_GAT},
        {F::OPC_UA_Server_GAT3, 0, 255, 932, F::OPC_UA_Server_EN_GAT},
        {F::OPC_UA_Server_GAT4, 0, 255, 933, F::OPC_UA_Server_EN_GAT},
        {F::OPC_UA_Server_Port, 0, 65535, 1136, std::nullopt},
        {F::NTP_Poll_Time, 0, 10000000, 1092, std::nullopt},
        {F::SNMP_Agent_IP1, 0, 255, 1122, std::nullopt},
        {F::SNMP_Agent_IP2, 0, 255, 1123, std::nullopt},
        {F::SNMP_Agent_IP3, 0, 255, 1124, std::nullopt},
        {F::SNMP_Agent_IP4, 0, 255, 1125, std::nullopt},
        {F::SNMP_Agent_SM1, 0, 255, 1126, std::nullopt},
        {F::SNMP_Agent_SM2, 0, 255, 1127, std::nullopt},
        {F::SNMP_Agent_SM3, 0, 255, 1128, std::nullopt},
        {F::SNMP_Agent_SM4, 0, 255, 1129, std::nullopt},
        {F::SNMP_Agent_GAT1, 0, 255, 1130, F::SNMP_Agent_EN_GAT},
        {F::SNMP_Agent_GAT2, 0, 255, 1131, F::SNMP_Agent_EN_GAT},
        {F::SNMP_Agent_GAT3, 0, 255, 1132, F::SNMP_Agent_EN_GAT},
        {F::SNMP_Agent_GAT4, 0, 255, 1133, F::SNMP_Agent_EN_GAT},
    };
    return checks;
}

const QList<F> &opcUaServerChain()
{
    // The order is the dot-key order and runs across rows: IP4 is followed by SM1, GAT4 by DNS1.
    static const QList<F> chain = {
        F::OPC_UA_Server_IP1,  F::OPC_UA_Server_IP2,  F::OPC_UA_Server_IP3,  F::OPC_UA_Server_IP4,
        F::OPC_UA_Server_SM1,  F::OPC_UA_Server_SM2,  F::OPC_UA_Server_SM3,  F::OPC_UA_Server_SM4,
        F::OPC_UA_Server_GAT1, F::OPC_UA_Server_GAT2, F::OPC_UA_Server_GAT3, F::OPC_UA_Server_GAT4,
        F::OPC_UA_Server_DNS1, F::OPC_UA_Server_DNS2, F::OPC_UA_Server_DNS3, F::OPC_UA_Server_DNS4,
    };
    return chain;
}

const QList<F> &snmpAgentChain()
{
    static const QList<F> chain = {
        F::SNMP_Agent_IP1,  F::SNMP_Agent_IP2,  F::SNMP_Agent_IP3,  F::SNMP_Agent_IP4,
        F::SNMP_Agent_SM1,  F::SNMP_Agent_SM2,  F::SNMP_Agent_SM3,  F::SNMP_Agent_SM4,
        F::SNMP_Agent_GAT1, F::SNMP_Agent_GAT2, F::SNMP_Agent_GAT3, F::SNMP_Agent_GAT4,
    };
    return chain;
}

} // namespace

QList<ParGenCheckFailure> parGenCheckFailures(const Par_Gen &record)
{
    QList<ParGenCheckFailure> failures;
    for (const RangeCheck &check : rangeChecks()) {
        // Gateway bytes are skipped while their tick box is off: GAT1 holding 300 passes with
        // EN_GAT at 0 and fails with entry 930 when it is 1.
        if (check.onlyWhileTicked && !record.flag(*check.onlyWhileTicked))
            continue;
        // Text integerTextOr cannot read becomes -1, below every minimum of 0, so it fails too.
        const qint32 value = integerTextOr(record.text(check.field), -1);
        // Port 10000 passes the range test but fails here, giving entry 1136.
        const bool accepted = value >= check.minimum && value <= check.maximum &&
                              !(check.field == F::OPC_UA_Server_Port && value == kForbiddenPort);
        if (!accepted)
            failures.append({check.entry, check.field});
    }
    return failures;
}

std::optional<ParGenCheckFailure> Controllo_Dati(const Par_Gen &record)
{
    const QList<ParGenCheckFailure> failures = parGenCheckFailures(record);
    if (failures.isEmpty())
        return std::nullopt;
    return failures.constFirst();
}

std::optional<ParGenField> dotRuleNext(ParGenField field)
{
    for (const QList<F> *chain : {&opcUaServerChain(), &snmpAgentChain()}) {
        const qsizetype index = chain->indexOf(field);
        // E.g. OPC_UA_Server_DNS4 and SNMP_Agent_GAT4 end their chains and give nothing.
        if (index >= 0)
            return index + 1 < chain->size() ? std::optional<F>(chain->at(index + 1)) : std::nullopt;
    }
    return std::nullopt;
}

bool hasDotRule(ParGenField field)
{
    return opcUaServerChain().contains(field) || snmpAgentChain().contains(field);
}

SnmpV3Rows snmpV3Rows(bool version3, int securityLevel)
{
    // Version 3 off hides every SNMPv3 row and sizes the panel by the version 3 box.
    if (!version3)
        return {false, false, false, QStringLiteral("CB_SNMP_Agent_Version3")};
    switch (securityLevel) {
    case 1:
        return {true, true, false, QStringLiteral("CB_SNMP_Agent_AuthorityMode")};
    case 2:
        return {true, true, true, QStringLiteral("CB_SNMP_Agent_PrivacyMode")};
    // Level 0, and any other code such as -1, shows only the User and Security Level rows.
    default:
        return {true, false, false, QStringLiteral("CB_SNMP_Agent_SecurityLevel")};
    }
}
