// jet::QueryDef: a statement translated once and prepared once on each file
// it runs on, then run again and again with new values of its parameters,
// written "?" and numbered from 0 in the order they stand: in a long loop
// each run is then only SQLite's work. Obtained from Database::CreateQueryDef.
// A SELECT is opened as a recordset, read-only and read whole when opened;
// any other statement is executed, in the open transaction as any write.
// Either way it sees the open transaction's changes.
//
//   jet::QueryDef suma = db.CreateQueryDef("SELECT Sum(TIEMPO) AS ToTal FROM PUBLICIDAD_CONTENIDO WHERE BLOQUE=?");
//   suma.Parameters(0) = QTime(8, 30);          // as #08:30:00#
//   jet::Value total = suma.OpenRecordset().Fields("ToTal").Value();
//
//   jet::QueryDef poner = db.CreateQueryDef("UPDATE BLOQUES SET TIEMPO=? WHERE HORA=?");
//   poner.Parameters(0) = 90;
//   poner.Parameters(1) = QTime(8, 30);
//   poner.Execute();
#pragma once

#include "jet/Recordset.h"
#include "jet/Value.h"

#include <QString>
#include <memory>
#include <vector>

namespace jet {

namespace detail {
class Connection;
}

class QueryDef {
public:
    // Throws jet::Error naming the parameter when there is none at index.
    Value& Parameters(int index);
    // Throw jet::Error when the statement is not of their kind.
    Recordset OpenRecordset();
    void Execute();

private:
    friend class Database;
    QueryDef(std::shared_ptr<detail::Connection> connection, const QString& sql);

    std::shared_ptr<detail::Connection> connection_;
    QString sql_;  // as written
    QString sqliteSql_;
    bool select_;
    std::vector<Value> parameters_;
};

}  // namespace jet
