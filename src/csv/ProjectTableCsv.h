#pragma once

// The tables of a configuration's project files to and from CSV files, without a window: what orbiter-cli
// export and import do.

#include "common/Result.h"
#include "csv/TableCsv.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The project file that holds the table, in the project folder: OPC_UA_Server.xml or SNMP_Trap.xml.
QString projectFileOfTable(const QString &projectFolder, CsvTable table);

// The table of the project file as its window shows it when it opens: the used part, each absent attribute
// with the window's default and a variable's Enable as "Y" or "N". A missing file is an empty table.
FileResult projectTableCsv(const QString &projectFolder, CsvTable table, QByteArray *csv);

struct ProjectImport
{
    FileResult result;          // a file that could not be read or written
    QList<CsvRefusal> refusals; // the lines of the CSV file that cannot be taken
    int rows = 0;               // the rows written
    bool ok() const { return result.ok && refusals.isEmpty(); }
};

// Reads the whole CSV file and, only when every line was taken, replaces the table in its project file
// (atomically). Importing one table of SNMP_Trap.xml keeps the other as the file holds it; a SNMP_Trap.xml
// that cannot be read is left alone.
ProjectImport importProjectTable(const QString &projectFolder, CsvTable table, const QString &csvPath);
