#pragma once

// The image builder: compiles the project files of a configuration into the two memory images that the
// converter's firmware reads, the parameter block (bin/bank1.bin, loaded at 0x07000) and the data area
// (bin/bank2.bin, loaded at 0x98000). Every address inside the images assumes those load addresses.

#include "common/Result.h"
#include "image/ImageLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

class Par_Gen;
struct OpcUaVariable;
struct SnmpRules;

// One compiled OPC UA variable.
struct TOPC_UA_Var
{
    quint32 VarType = 0;
    quint16 Position = 0;
    quint16 Length = 0;
    quint32 Options = 0; // bit 0: the variable may be written
    quint32 Add_Name = 0;
    QString Name;
};

// The OPC UA area header and its lists.
struct TOPC_UA_Server
{
    quint16 Port = 4840;
    quint16 Num_Var = 0;
    QList<TOPC_UA_Var> Variables;
    quint32 Add_Num_Var = 0;
    QString NTP;
    quint32 Add_NTP = 0;
    quint32 NTP_Time = 10;
};

// The paths the builder reads and the folder it writes to.
struct ProjectFiles
{
    QString parGenPath;
    QString opcUaServerPath;
    QString snmpTrapPath;
    QString binFolder;

    // The files of the configuration in the given project folder.
    static ProjectFiles inFolder(const QString &projectFolder);
    // The files of the configuration open in the workspace.
    static ProjectFiles ofWorkspace();
};

class ImageBuilder
{
public:
    ImageBuilder();

    // Compiles both images in memory from the project files, each read through its one reader; touches no
    // file on disk. On failure the builder holds no images, so a later write refuses.
    FileResult build(const ProjectFiles &files);
    // Compiles both images from what the files hold, as build does once it has read them: record is null
    // when there is no ParGen.xml. Failures name the file of files that is to blame.
    FileResult buildFrom(const Par_Gen *record, const QList<OpcUaVariable> &variables, const SnmpRules &rules,
                         const ProjectFiles &files);
    // Replaces bank1.bin and bank2.bin in the folder with the images of the last build, both as one (see
    // replaceFilesTogether); a missing folder is created.
    FileResult write(const QString &binFolder) const;

    bool hasImages() const { return m_built; }
    const QByteArray &parameterBlock() const { return m_parameterBlock; }
    const QByteArray &dataArea() const { return m_dataArea; }
    const TOPC_UA_Server &opcUaServer() const { return m_opcUa; }

private:
    // No images, every table empty: where every build starts and where a failed one ends.
    void clearImages();
    void resetParameterBlock();
    void applyParGen(const Par_Gen &record);
    void compileOpcUaVariables(const QList<OpcUaVariable> &variables, quint32 base);
    void compileSnmpRules(const SnmpRules &rules);
    FileResult assembleDataArea(const ProjectFiles &files);
    void storeChecksum();

    void putU8(int offset, quint8 value);
    void putU16(int offset, quint16 value);
    void putU32(int offset, quint32 value);
    void putText(int offset, int size, const QString &text);

    QByteArray m_parameterBlock;
    QByteArray m_readTable;
    QByteArray m_writeTable;
    TOPC_UA_Server m_opcUa;
    QByteArray m_dataArea;
    bool m_built = false;
};

// The builder of the program, whose images live from one device update to the next.
ImageBuilder &imageBuilder();

// Step 6 of the main window: compile the images of the open configuration, then write them to its bin
// folder. The main window shows a failure's text and stops the update.
FileResult Build_Images();
FileResult Write_Images();

// Splits a dotted address text into four bytes without trimming anything; a part that is not a number
// from 0 to 255 gives the byte 0 and a rejection. An empty text is rejected with four zero bytes.
bool IP_Text_To_Bytes(const QString &text, quint8 bytes[4]);
