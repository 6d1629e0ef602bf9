// CSV import: any bytes give, for each table, either rows within the table's size and every row taken, or
// no rows and refusals that each name a line of the file; the rows taken come back unchanged from the file
// the program exports for them.

#include "FuzzTarget.h"
#include "csv/TableCsv.h"

namespace {

int lineCount(const QByteArray &bytes)
{
    return int(bytes.count('\n') + bytes.count('\r')) + 1;
}

template <typename Record>
void checkTable(const QByteArray &bytes, CsvImport<Record> (*read)(const QByteArray &),
                QByteArray (*write)(const QList<Record> &), int rowCount)
{
    const CsvImport<Record> imported = read(bytes);
    if (!imported.ok()) {
        FUZZ_CHECK(imported.records.isEmpty());
        for (const CsvRefusal &refusal : imported.refusals) {
            FUZZ_CHECK(refusal.line >= 1 && refusal.line <= lineCount(bytes));
            FUZZ_CHECK(!refusal.reason.isEmpty());
        }
        return;
    }
    FUZZ_CHECK(imported.records.size() <= rowCount);
    const QByteArray exported = write(imported.records);
    const CsvImport<Record> back = read(exported);
    FUZZ_CHECK(back.ok());
    FUZZ_CHECK(back.records == imported.records);
    FUZZ_CHECK(write(back.records) == exported);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    checkTable(bytes, variablesFromCsv, variablesCsv, kOpcUaRowCount);
    checkTable(bytes, readRulesFromCsv, readRulesCsv, kSnmpRuleRows);
    checkTable(bytes, writeRulesFromCsv, writeRulesCsv, kSnmpRuleRows);
    return 0;
}
