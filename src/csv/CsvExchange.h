#pragma once

// Import CSV... and Export CSV... of the table windows: the file questions, the messages and the question
// before a table is replaced, shared by the windows; each window moves the rows in and out of its grids.

#include "common/OpenFileDialog.h"
#include "common/SaveFileDialog.h"
#include "csv/TableCsv.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QAction;
class QWidget;

// The most refused lines one message lists; a count of the others follows them.
inline constexpr int kListedRefusals = 20;

class CsvExchange
{
public:
    // The Qt file dialogs over the window; the two context menu actions belong to the window.
    explicit CsvExchange(QWidget *window);
    ~CsvExchange();

    void setDialogs(std::unique_ptr<OpenFileDialog> openDialog, std::unique_ptr<SaveFileDialog> saveDialog);

    // Right click on each grid offers the two actions.
    void addToContextMenu(QWidget *grid) const;
    QAction *importAction() const { return m_importAction; }
    QAction *exportAction() const { return m_exportAction; }
    void Set_Lang();

    // Asks for a file in the project folder and writes the bytes to it, replacing it whole or not at all;
    // shows a failure. A cancel writes nothing, and so does No to the question about an existing file.
    void exportTable(const QByteArray &csv);

    // Asks for a file and reads it whole with read. When a line is refused, shows one message listing them
    // and gives false; otherwise asks whether to replace the table and gives true with the rows on Yes.
    template <typename Record> bool importTable(CsvImport<Record> (*read)(const QByteArray &), QList<Record> *rows)
    {
        QString path;
        QByteArray bytes;
        if (!readChosenFile(&path, &bytes))
            return false;
        const CsvImport<Record> imported = read(bytes);
        if (!imported.ok()) {
            showRefusals(path, imported.refusals);
            return false;
        }
        if (!confirmReplace(int(imported.records.size())))
            return false;
        *rows = imported.records;
        return true;
    }

private:
    QString fileFilter() const;
    bool readChosenFile(QString *path, QByteArray *bytes);
    void showRefusals(const QString &path, const QList<CsvRefusal> &refusals) const;
    bool confirmReplace(int rows) const;

    std::unique_ptr<OpenFileDialog> m_openDialog;
    std::unique_ptr<SaveFileDialog> m_saveDialog;
    QAction *m_importAction;
    QAction *m_exportAction;
};
