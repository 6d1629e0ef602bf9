#pragma once

#include "common/OpenFileDialog.h"
#include "common/Prompt.h"
#include "common/SaveFileDialog.h"

class GridModel;

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

// Keeps every message the code under test shows and answers its questions from a script.
class RecordingPrompt : public PromptService
{
public:
    struct Message
    {
        PromptKind kind;
        QString text;
    };

    RecordingPrompt();
    ~RecordingPrompt() override;

    bool show(PromptKind kind, const QString &text) override;

    // The answers to the next questions, in order; a question without a scripted answer gets No.
    void answer(std::initializer_list<bool> answers);

    QList<Message> messages;
    QList<bool> scriptedAnswers;
    int unansweredQuestions = 0;

    QStringList texts() const;
    QString lastText() const;

private:
    PromptService *m_previous;
};

// Measures a stretch of a test: the time since it was made and how far the process's peak memory has
// grown since, a lower bound of what the stretch took. Hostile files must be dealt with within a second
// and 200 MB.
class ResourceMeter
{
public:
    static constexpr qint64 kMostMilliseconds = 1000;
    static constexpr long kMostKilobytes = 200 * 1024;

    ResourceMeter();
    qint64 milliseconds() const { return m_clock.elapsed(); }
    long peakGrowthKilobytes() const;
    // True when both stayed within their bounds; builds slowed down by sanitizers measure nothing.
    bool withinBounds() const;
    QString report() const;

private:
    QElapsedTimer m_clock;
    long m_peakAtStart;
};

// A limit on the size of the files the process writes, for as long as it lives: it stands in for a full
// disk, as the system cuts a write short at the limit and refuses the rest with its reason.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
};

// Makes a sparse file of the size (its size without its disk space); false when it cannot be made.
bool makeSparseFile(const QString &path, qint64 size);

// Writes a file whole, creating its folder; gives its path, or an empty text when it cannot be written.
QString writeFileBytes(const QString &path, const QByteArray &bytes);
// The bytes of a file; empty when it cannot be read.
QByteArray readFileBytes(const QString &path);

// A fresh, empty program folder for one test: the workspace is reset to its start values and points at
// it, and the string table holds the built-in English texts.
class TempProgramFolder
{
public:
    TempProgramFolder();
    QString path() const { return m_dir.path(); }
    // Writes a file below the folder (creating its parents) and gives its full path.
    QString writeFile(const QString &relativePath, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relativePath) const;

private:
    QTemporaryDir m_dir;
};

// A fresh program folder with a configuration open in the workspace, as the main window opens one: its
// folder below PROJECTS with the bin subfolder, its name and the paths of its three project files.
class TempProject
{
public:
    explicit TempProject(const QString &name = QStringLiteral("Test"));
    // Creates and opens another configuration of the same program folder.
    void open(const QString &name);

    // Files of the open configuration by their path inside its folder ("ParGen.xml", "bin/bank1.bin").
    QString path(const QString &relativePath) const;
    QString write(const QString &relativePath, const QByteArray &bytes) const;
    QByteArray read(const QString &relativePath) const;

    const TempProgramFolder &program() const { return m_program; }

    // The open configuration's folder.
    QString folder;

private:
    TempProgramFolder m_program;
};

// The file name question answered from the test: the scripted path, or an empty text for a cancel. Keeps
// what it was asked.
class FakeSaveDialog : public SaveFileDialog
{
public:
    explicit FakeSaveDialog(const QString &answer) : m_answer(answer) {}

    QString askSaveFileName(const QString &folder, const QString &filter, const QString &defaultExtension) override;

    int calls = 0;
    QString askedFolder;
    QString askedFilter;
    QString askedExtension;

private:
    QString m_answer;
};

// The question for a file to read, answered from the test like FakeSaveDialog.
class FakeOpenDialog : public OpenFileDialog
{
public:
    explicit FakeOpenDialog(const QString &answer) : m_answer(answer) {}

    QString askOpenFileName(const QString &folder, const QString &filter) override;

    int calls = 0;
    QString askedFolder;
    QString askedFilter;

private:
    QString m_answer;
};

// A grid row as one text from column 1 on, cells joined by ",": "Y"/"N" for a check box, the text otherwise,
// a "!" after a read-only cell. "Y,a!,b" is a ticked row whose column 2 is read-only.
QString describeGridRow(const GridModel &grid, int row);
QStringList describeGrid(const GridModel &grid);
// Fills the first rows of a grid from such texts and numbers them in column 0.
void fillGrid(GridModel &grid, const QStringList &rows);
