#include "station/SearchIndexes.h"

#include "forms/LongWork.h"
#include "jet/Engine.h"
#include "jet/Transaction.h"

#include <QFileInfo>
#include <QSet>

namespace {

struct SearchIndex {
    const char* file;
    const char* table;
    const char* column;
};

// The advertiser and contract searches, and the music search's text columns.
const SearchIndex searchIndexes[] = {
    {"Dorna.MDB", "CLIENTES", "NOMBRE"},         {"Dorna.MDB", "PUBLICIDAD", "NOMBRE"},
    {"Dorna.MDB", "PUBLICIDAD", "CAMPAÑA"},      {"Dorna.MDB", "PUBLICIDAD", "VOZ"},
    {"MUSICA.MDB", "CATALOGO", "TITULO"},        {"MUSICA.MDB", "CATALOGO", "INTERPRETE"},
    {"MUSICA.MDB", "CATALOGO", "ALBUN"},         {"MUSICA.MDB", "CATALOGO", "ESTILO"},
    {"MUSICA.MDB", "CATALOGO", "TIPO"},          {"MUSICA.MDB", "CATALOGO", "RITMO"},
    {"MUSICA.MDB", "CATALOGO", "SLOT"},          {"MUSICA.MDB", "CATALOGO", "PRESENTACION1"},
    {"MUSICA.MDB", "CATALOGO", "PRESENTACION2"},
};

QString NameOf(const SearchIndex& index)
{
    return QString::fromUtf8(index.table) + QLatin1Char('_') + QString::fromUtf8(index.column);
}

QString StatementOf(const SearchIndex& index)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(NameOf(index), QString::fromUtf8(index.table), QString::fromUtf8(index.column));
}

// Files and indexes already looked at by this program: each is built, or
// found, once.
QSet<QString>& LookedAt()
{
    static QSet<QString> lookedAt;
    return lookedAt;
}

bool HasIndex(jet::Database& database, const QString& name)
{
    return database
               .OpenRecordset(
                   QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND name='%1'").arg(name))
               .RecordCount()
           > 0;
}

void Build(jet::Database& database, const QString& path, const SearchIndex& index)
{
    const QFileInfo file(path);
    forms::LongWork waiting(
        QStringLiteral("Preparando la búsqueda en %1…\n%2").arg(file.fileName(), file.absolutePath()));
    jet::Transaction transaction;
    database.Execute(StatementOf(index), [&waiting] { waiting.GoesOn(); });
    transaction.Commit();
}

}  // namespace

QStringList SearchIndexes(const QString& fileName)
{
    QStringList statements;
    for (const SearchIndex& index : searchIndexes)
        if (fileName.compare(QString::fromUtf8(index.file), Qt::CaseInsensitive) == 0)
            statements << StatementOf(index);
    return statements;
}

void EnsureSearchIndex(const QString& path, const QString& table, const QString& column)
{
    for (const SearchIndex& index : searchIndexes) {
        if (table.compare(QString::fromUtf8(index.table), Qt::CaseInsensitive) != 0
            || column.compare(QString::fromUtf8(index.column), Qt::CaseInsensitive) != 0)
            continue;
        const QString key = path + QLatin1Char('|') + NameOf(index);
        if (LookedAt().contains(key))
            return;
        jet::Database database = jet::DBEngine().OpenDatabase(path);
        if (!HasIndex(database, NameOf(index))) {
            // The file's own work, written at once, apart from what the
            // search's action writes.
            const jet::TransactionPause pause;
            try {
                Build(database, path, index);
            } catch (const jet::Error&) {
                // The search reads the table itself, as it did before; the
                // file's fault shows where the program writes to it.
            }
        }
        LookedAt().insert(key);
        return;
    }
}
