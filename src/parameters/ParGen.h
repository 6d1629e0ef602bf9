#pragma once

// The Par_Gen record: the communication parameters of a configuration (OPC UA server, SNMP agent, NTP
// client), and its file ParGen.xml.

#include "common/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// The 46 fields in file order; each name is the name of its XML element.
enum class ParGenField {
    OPC_UA_Server_IP1,
    OPC_UA_Server_IP2,
    OPC_UA_Server_IP3,
    OPC_UA_Server_IP4,
    OPC_UA_Server_SM1,
    OPC_UA_Server_SM2,
    OPC_UA_Server_SM3,
    OPC_UA_Server_SM4,
    OPC_UA_Server_GAT1,
    OPC_UA_Server_GAT2,
    OPC_UA_Server_GAT3,
    OPC_UA_Server_GAT4,
    OPC_UA_Server_EN_GAT,
    OPC_UA_Server_DNS1,
    OPC_UA_Server_DNS2,
    OPC_UA_Server_DNS3,
    OPC_UA_Server_DNS4,
    OPC_UA_Server_EN_DNS,
    OPC_UA_Server_Port,
    NTP_Server_URL,
    NTP_Poll_Time,
    SNMP_Agent_IP1,
    SNMP_Agent_IP2,
    SNMP_Agent_IP3,
    SNMP_Agent_IP4,
    SNMP_Agent_SM1,
    SNMP_Agent_SM2,
    SNMP_Agent_SM3,
    SNMP_Agent_SM4,
    SNMP_Agent_GAT1,
    SNMP_Agent_GAT2,
    SNMP_Agent_GAT3,
    SNMP_Agent_GAT4,
    SNMP_Agent_EN_GAT,
    SNMP_Agent_Name_of_Station,
    SNMP_Agent_Contact,
    SNMP_Agent_Location,
    SNMP_Agent_VERSION1,
    SNMP_Agent_VERSION2,
    SNMP_Agent_VERSION3,
    SNMP_Agent_VER3_USER,
    SNMP_Agent_VER3_SECURITY_LEVEL,
    SNMP_Agent_VER3_AUTHORITY,
    SNMP_Agent_VER3_AUTHORITY_MODE,
    SNMP_Agent_VER3_PRIVACY,
    SNMP_Agent_VER3_PRIVACY_MODE,
};

constexpr int kParGenFieldCount = 46;

// Every field is held as text; the kind says how the text is read.
enum class ParGenKind {
    Number, // read with the integer text rule when checked; stored as typed
    Flag,   // "1" on, anything else off
    Choice, // the display text of one item of a fixed list; its position is its code
    Text,   // free text as typed
};

struct ParGenFieldInfo
{
    QString element; // XML element name
    ParGenKind kind;
    QString windowDefault; // value when the file or the element is missing
    QString controlName;   // the window's control that holds the field
    int typingLimit;       // characters the window's edit lets the user type; 0 means no limit
};

const ParGenFieldInfo &parGenFieldInfo(ParGenField field);

inline ParGenField parGenFieldAt(int index)
{
    return static_cast<ParGenField>(index);
}

// The items of a choice field's list, in code order ("NoAuthority NoPrivacy", ...); empty for other kinds.
QStringList parGenChoiceItems(ParGenField field);

// The record: 46 texts, each holding its window default until set.
class Par_Gen
{
public:
    Par_Gen();

    QString text(ParGenField field) const { return m_texts[std::size_t(field)]; }
    void setText(ParGenField field, const QString &text) { m_texts[std::size_t(field)] = text; }

    // A flag is on only when its text is exactly "1".
    bool flag(ParGenField field) const;
    void setFlag(ParGenField field, bool on);

    // A choice's code, from its text by the shared choice routine (unknown texts give 0).
    int choice(ParGenField field) const;
    // Stores the display text of the item; a code outside the list selects item 0.
    void setChoice(ParGenField field, int code);

    bool operator==(const Par_Gen &other) const { return m_texts == other.m_texts; }
    bool operator!=(const Par_Gen &other) const { return !(*this == other); }

private:
    std::array<QString, kParGenFieldCount> m_texts;
};

// Reads ParGen.xml into the record; the one reader of the file, for the window and the image builder.
// - No file at the path: every field takes its window default.
// - The file exists but cannot be read or is not well-formed XML: failure naming the file, line, column
//   and the parser's text; the record is left as it was.
// - Otherwise the document's first node is the record (its name is not checked; the XML declaration is
//   no node, a comment in front is); each field takes the text of the first child element of its name,
//   verbatim, or its window default when that element is missing or holds anything but character data.
//   Flags are normalised to "1"/"0" and choices to the display text of their code.
FileResult readParGen(const QString &path, Par_Gen *record);

// The bytes of ParGen.xml for the record, as writeParGen lays them out; fails, naming the file at path,
// when a text holds a character that XML cannot carry.
FileResult parGenXml(const QString &path, const Par_Gen &record, QByteArray *bytes);

// Replaces ParGen.xml with the record, atomically: Par_Gen and its 46 elements in file order, then the
// comment "SW_VERSION = 1.000"; UTF-8, no declaration, no indentation. Texts are written exactly as held.
// Fails, leaving any previous file untouched, when the file cannot be written or when a text holds a
// character that XML cannot carry (such a file could never be read back).
FileResult writeParGen(const QString &path, const Par_Gen &record);
