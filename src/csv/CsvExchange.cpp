/*
 * Gives each table window a shared Import CSV and Export CSV: two actions parented to the window,
 * an open dialog and a save dialog held behind replaceable interfaces, and the messages and
 * questions around both transfers. Export asks for a path, asks about an existing file, then
 * writes the bytes. The header's importTable template drives import: readChosenFile gets the bytes
 * and the path, the table's reader parses them, then either showRefusals reports every refused
 * line or confirmReplace asks before the rows are handed back. Set_Lang fills the action texts and
 * must run before the actions are shown.
 */
#include "csv/CsvExchange.h"

#include "common/FileLimits.h"
#include "common/Prompt.h"
#include "common/QtOpenFileDialog.h"
#include "common/QtSaveFileDialog.h"
#include "common/Workspace.h"
#include "common/XmlFile.h"
#include "language/StringTable.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

const QString kCsvExtension = QStringLiteral("*.csv");

} // namespace

// The actions are stored as raw pointers while the window is their Qt parent, so they stay valid
// only while that window lives.
CsvExchange::CsvExchange(QWidget *window)
    : m_openDialog(std::make_unique<QtOpenFileDialog>(window)),
      m_saveDialog(std::make_unique<QtSaveFileDialog>(window)), m_importAction(new QAction(window)),
      m_exportAction(new QAction(window))
{
    m_importAction->setObjectName(QStringLiteral("Act_ImportCsv"));
    m_exportAction->setObjectName(QStringLiteral("Act_ExportCsv"));
    // Runs once here so the actions carry their texts from the start; calling it again re-reads
    // all four texts.
    Set_Lang();
}

CsvExchange::~CsvExchange() = default;

// Neither pointer may be null, because exportTable and readChosenFile call through them without a
// check.
void CsvExchange::setDialogs(std::unique_ptr<OpenFileDialog> openDialog, std::unique_ptr<SaveFileDialog> saveDialog)
{
    m_openDialog = std::move(openDialog);
    m_saveDialog = std::move(saveDialog);
}

void CsvExchange::addToContextMenu(QWidget *grid) const
{
    // With this policy the widget's own action list becomes its context menu, so adding the
    // actions is all that is needed.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addAction(m_importAction);
    grid->addAction(m_exportAction);
}

void CsvExchange::Set_Lang()
{
    m_importAction->setText(lng(4110));
    m_importAction->setToolTip(lng(4111));
    m_exportAction->setText(lng(4112));
    m_exportAction->setToolTip(lng(4113));
}

QString CsvExchange::fileFilter() const
{
    // The filter is the text of lng(4114), a bar, then *.csv, the form both dialog wrappers
    // receive.
    return QStringLiteral("%1|%2").arg(lng(4114), kCsvExtension);
}

void CsvExchange::exportTable(const QByteArray &csv)
{
    // An empty path is how the dialog reports a cancel.
    const QString path = m_saveDialog->askSaveFileName(workspace().projectFolder, fileFilter(), kCsvExtension);
    if (path.isEmpty())
        return;
    // The save dialog leaves the question about an existing file to its caller.
    if (QFile::exists(path) && !askYesNo(lng(1305)))
        return;
    const FileResult written = saveFileAtomically(path, csv);
    if (!written.ok)
        showError(written.error);
}

bool CsvExchange::readChosenFile(QString *path, QByteArray *bytes)
{
    *path = m_openDialog->askOpenFileName(workspace().projectFolder, fileFilter());
    if (path->isEmpty())
        return false;
    // The read is capped at kCsvFileLimit bytes. The path is kept even when the read fails,
    // because showRefusals names the file.
    const FileResult read = readLimitedFile(*path, kCsvFileLimit, bytes);
    if (read.ok)
        return true;
    showError(read.error);
    return false;
}

void CsvExchange::showRefusals(const QString &path, const QList<CsvRefusal> &refusals) const
{
    // Only the file name goes into each line, not the folder.
    const QStringList lines = csvRefusalLines(QFileInfo(path).fileName(), refusals);
    QStringList message{lng(4116)};
    // At most kListedRefusals lines are listed: with 23 refused lines, 20 are shown and the count
    // 3 follows them.
    message << lines.mid(0, kListedRefusals);
    if (lines.size() > kListedRefusals)
        message << formatEntryNumbers(lng(4117), {int(lines.size()) - kListedRefusals});
    showError(message.join(QLatin1Char('\n')));
}

bool CsvExchange::confirmReplace(int rows) const
{
    // The row count is filled into the question text, so the user sees how many rows would replace
    // the table.
    return askYesNo(formatEntryNumbers(lng(4115), {rows}));
}
