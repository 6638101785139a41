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

// Each column has two indexes: in the Spanish order, which lists the rows
// that begin with a text in that order, and in the order ESLIKE (case
// folded), which counts them.
struct Order {
    const char* suffix;
    const char* collation;  // the column's own when empty
};
const Order orders[] = {{"", ""}, {"_LIKE", " COLLATE ESLIKE"}};

QString NameOf(const SearchIndex& index, const Order& order)
{
    return QString::fromUtf8(index.table) + QLatin1Char('_') + QString::fromUtf8(index.column)
           + QLatin1String(order.suffix);
}

QString StatementOf(const SearchIndex& index, const Order& order)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3%4)")
        .arg(NameOf(index, order), QString::fromUtf8(index.table), QString::fromUtf8(index.column),
             QLatin1String(order.collation));
}

// Files and columns already looked at by this program: each column's
// indexes are built, or found, once.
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

void Build(jet::Database& database, const QString& path, const QStringList& statements)
{
    const QFileInfo file(path);
    forms::LongWork waiting(
        QStringLiteral("Preparando la búsqueda en %1…\n%2").arg(file.fileName(), file.absolutePath()));
    jet::Transaction transaction;
    for (const QString& statement : statements)
        database.Execute(statement, [&waiting] { waiting.GoesOn(); });
    transaction.Commit();
}

}  // namespace

QStringList SearchIndexes(const QString& fileName)
{
    QStringList statements;
    for (const SearchIndex& index : searchIndexes)
        if (fileName.compare(QString::fromUtf8(index.file), Qt::CaseInsensitive) == 0)
            for (const Order& order : orders)
                statements << StatementOf(index, order);
    return statements;
}

void EnsureSearchIndex(const QString& path, const QString& table, const QString& column)
{
    for (const SearchIndex& index : searchIndexes) {
        if (table.compare(QString::fromUtf8(index.table), Qt::CaseInsensitive) != 0
            || column.compare(QString::fromUtf8(index.column), Qt::CaseInsensitive) != 0)
            continue;
        const QString key = path + QLatin1Char('|') + NameOf(index, orders[0]);
        if (LookedAt().contains(key))
            return;
        jet::Database database = jet::DBEngine().OpenDatabase(path);
        QStringList missing;
        for (const Order& order : orders)
            if (!HasIndex(database, NameOf(index, order)))
                missing << StatementOf(index, order);
        if (!missing.isEmpty()) {
            // The file's own work, written at once, apart from what the
            // search's action writes.
            const jet::TransactionPause pause;
            try {
                Build(database, path, missing);
            } catch (const jet::Error&) {
                // The search reads the table itself, as it did before; the
                // file's fault shows where the program writes to it.
            }
        }
        LookedAt().insert(key);
        return;
    }
}
