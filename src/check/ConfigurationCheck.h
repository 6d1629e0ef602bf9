#pragma once

// One check of the whole configuration: every problem of the three project files at once, the refusals of
// the windows' own checks as errors and what the device takes without refusing as warnings. The table
// windows run it on their unsaved grids, `orbiter-cli check` on the files.

#include "image/ImageBuilder.h"

#include <QList>
#include <QString>

class GridModel;

// Where a problem lies, in the order the problems are listed: ParGen.xml, OPC_UA_Server.xml, then both
// tables of SNMP_Trap.xml.
enum class ConfigurationPart { Parameters, Variables, ReadRules, WriteRules };

enum class ProblemSeverity { Error, Warning };

struct ConfigurationProblem
{
    ConfigurationPart part = ConfigurationPart::Parameters;
    // The grid row number, 1 for the first row; 1 for ParGen.xml, which holds one record; 0 for the file
    // as a whole (it cannot be read, or the images it makes do not fit).
    int row = 0;
    // The grid column of the cell; for ParGen.xml the field (ParGenField); -1 for the file as a whole.
    int column = -1;
    ProblemSeverity severity = ProblemSeverity::Error;
    QString text;

    QString fileName() const;
    // The name of the cell's attribute as the file holds it ("Position"; "NTP_Server_URL" for ParGen.xml). Both
    // tables of SNMP_Trap.xml have rows of the same numbers, so their attributes carry the table's element:
    // "SNMP_Trap_Write/Position". Empty for the file as a whole.
    QString attribute() const;
    // "file:row:attribute: error|warning: text", or "file: error|warning: text" for the file as a whole.
    QString line() const;
};

// The data area is near its limit from this share of the bytes it holds on.
inline constexpr int kDataAreaNearLimitPercent = 90;

// Grids a window holds with unsaved edits; a null grid is read from its file instead.
struct UnsavedGrids
{
    const GridModel *variables = nullptr;
    const GridModel *readRules = nullptr;
    const GridModel *writeRules = nullptr;
};

// Every problem of the configuration, sorted by part, row and column, errors of a cell before its warnings.
// A warning about a cell that has an error is left out: the error says more.
// - Errors: a project file that cannot be read (its reader's text; its tables count as empty), each
//   refusal of the parameters (when there is a ParGen.xml), variables and SNMP rules checks with the
//   windows' texts, and the builder's
//   refusal of images too large for the device.
// - Warnings: collisions in the exchange memory and uses outside it, duplicate or empty names of enabled
//   variables, a String or ByteString Length that is not a number, a read rule whose traps go to the SNMP
//   agent's own address, and a data area filled to kDataAreaNearLimitPercent or more.
QList<ConfigurationProblem> checkConfiguration(const ProjectFiles &files, const UnsavedGrids &unsaved = {});

// Whether any of the problems is an error.
bool hasErrors(const QList<ConfigurationProblem> &problems);
