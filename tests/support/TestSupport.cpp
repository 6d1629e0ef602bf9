/*
 * Implements the shared test helpers. ResourceMeter compares elapsed time and the growth of the
 * process's peak resident memory against fixed bounds. FileSizeLimit lowers the file-size limit
 * for its lifetime and puts the previous limit back when destroyed. RecordingPrompt records
 * messages and answers questions from a queue, and the fake dialogs return scripted file names.
 * TempProgramFolder and TempProject reset the global workspace and point it at a temporary folder,
 * and describeGridRow and fillGrid share one text form of grid rows. RecordingPrompt and
 * FileSizeLimit swap process-wide state when built and restore it when destroyed, so nested
 * instances must end in reverse order.
 */
#include "support/TestSupport.h"

#include "common/GridModel.h"
#include "common/Workspace.h"
#include "language/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

namespace {

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // This is the peak resident size so far, which never drops, so a difference measures only
    // growth beyond the earlier peak.
    return usage.ru_maxrss;
}

} // namespace

ResourceMeter::ResourceMeter() : m_peakAtStart(peakKilobytes())
{
    m_clock.start();
}

long ResourceMeter::peakGrowthKilobytes() const
{
    return peakKilobytes() - m_peakAtStart;
}

bool ResourceMeter::withinBounds() const
{
#ifdef ORBITER_SANITIZED
    return true;
#else
    return milliseconds() <= kMostMilliseconds && peakGrowthKilobytes() <= kMostKilobytes;
#endif
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // The system would end the process at the limit instead of refusing the write.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes and the hard limit is kept, so the destructor can put the old
    // soft limit back.
    getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit limit = m_previous;
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_previous);
}

bool makeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    // Resizing an empty file extends it without writing data, so on file systems with holes it
    // gets its size without taking disk blocks.
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

QString ResourceMeter::report() const
{
    return QStringLiteral("%1 ms, peak memory grown by %2 kB").arg(milliseconds()).arg(peakGrowthKilobytes());
}

// Keeps what setPromptService returns and hands it back in the destructor.
RecordingPrompt::RecordingPrompt() : m_previous(setPromptService(this)) {}

RecordingPrompt::~RecordingPrompt()
{
    setPromptService(m_previous);
}

// Every message is recorded, but only questions use up answers. After answer({true}), the first
// question gets true, and the second gets false and raises unansweredQuestions to 1.
bool RecordingPrompt::show(PromptKind kind, const QString &text)
{
    messages.append({kind, text});
    if (kind != PromptKind::Question)
        return true;
    if (scriptedAnswers.isEmpty()) {
        ++unansweredQuestions;
        return false;
    }
    return scriptedAnswers.takeFirst();
}

void RecordingPrompt::answer(std::initializer_list<bool> answers)
{
    for (bool a : answers)
        scriptedAnswers.append(a);
}

QStringList RecordingPrompt::texts() const
{
    QStringList result;
    for (const Message &m : messages)
        result << m.text;
    return result;
}

QString RecordingPrompt::lastText() const
{
    return messages.isEmpty() ? QString() : messages.last().text;
}

TempProgramFolder::TempProgramFolder()
{
    // Resetting the global workspace keeps an earlier test's configuration from leaking into this
    // one.
    workspace() = Workspace();
    workspace().setProgramFolder(m_dir.path());
    stringTable().fillBuiltInTexts();
}

QString TempProgramFolder::writeFile(const QString &relativePath, const QByteArray &bytes) const
{
    return writeFileBytes(m_dir.path() + QLatin1Char('/') + relativePath, bytes);
}

QByteArray TempProgramFolder::readFile(const QString &relativePath) const
{
    return readFileBytes(m_dir.path() + QLatin1Char('/') + relativePath);
}

TempProject::TempProject(const QString &name)
{
    open(name);
}

void TempProject::open(const QString &name)
{
    workspace().configurationName = name;
    workspace().projectFolder = workspace().configurationFolder(name);
    workspace().setProjectFiles();
    folder = workspace().projectFolder;
    // mkpath also creates any missing parents, so this makes the configuration folder and its bin
    // subfolder in one call.
    QDir().mkpath(folder + QStringLiteral("/bin"));
}

QString TempProject::path(const QString &relativePath) const
{
    return folder + QLatin1Char('/') + relativePath;
}

QString TempProject::write(const QString &relativePath, const QByteArray &bytes) const
{
    return writeFileBytes(path(relativePath), bytes);
}

QByteArray TempProject::read(const QString &relativePath) const
{
    return readFileBytes(path(relativePath));
}

QString FakeOpenDialog::askOpenFileName(const QString &folder, const QString &filter)
{
    ++calls;
    askedFolder = folder;
    askedFilter = filter;
    return m_answer;
}

QString FakeSaveDialog::askSaveFileName(const QString &folder, const QString &filter, const QString &defaultExtension)
{
    ++calls;
    askedFolder = folder;
    askedFilter = filter;
    askedExtension = defaultExtension;
    return m_answer;
}

QString writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as failure and gives an empty path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString describeGridRow(const GridModel &grid, int row)
{
    QStringList cells;
    // Column 0 is skipped because it holds the row number that fillGrid writes.
    for (int column = 1; column < grid.columnCount(); ++column) {
        QString text = grid.isCheckColumn(column)
                           ? (grid.isChecked(row, column) ? QStringLiteral("Y") : QStringLiteral("N"))
                           : grid.text(row, column);
        if (grid.isReadOnly(row, column))
            text += QLatin1Char('!');
        cells << text;
    }
    return cells.join(QLatin1Char(','));
}

QStringList describeGrid(const GridModel &grid)
{
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        rows << describeGridRow(grid, row);
    return rows;
}

void fillGrid(GridModel &grid, const QStringList &rows)
{
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList cells = rows.at(row).split(QLatin1Char(','));
        grid.setText(row, 0, QString::number(row + 1));
        for (int column = 1; column < grid.columnCount(); ++column) {
            // Missing cells read as empty and extra cells are ignored. With "Y,a!" and a check box
            // in column 1, column 1 is ticked, column 2 is "a" and read-only, and any further
            // column is empty and editable.
            QString text = cells.value(column - 1);
            const bool readOnly = text.endsWith(QLatin1Char('!'));
            if (readOnly)
                text.chop(1);
            if (grid.isCheckColumn(column))
                grid.setChecked(row, column, text == QLatin1String("Y"));
            else
                grid.setText(row, column, text);
            grid.setReadOnly(row, column, readOnly);
        }
    }
}
