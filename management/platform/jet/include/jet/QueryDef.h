// jet::QueryDef: a SELECT translated once and prepared once on each file it
// reads, then opened again and again with new values of its parameters,
// written "?" and numbered from 0 in the order they stand: in a long loop
// each opening is then only SQLite's work. Obtained from
// Database::CreateQueryDef; its recordsets are read-only and read whole when
// opened, and see the open transaction's changes as any other.
//
//   jet::QueryDef suma = db.CreateQueryDef("SELECT Sum(TIEMPO) AS ToTal FROM PUBLICIDAD_CONTENIDO WHERE BLOQUE=?");
//   suma.Parameters(0) = QTime(8, 30);          // as #08:30:00#
//   jet::Value total = suma.OpenRecordset().Fields("ToTal").Value();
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
    Recordset OpenRecordset();

private:
    friend class Database;
    QueryDef(std::shared_ptr<detail::Connection> connection, const QString& sql);

    std::shared_ptr<detail::Connection> connection_;
    QString sql_;  // as written
    QString sqliteSql_;
    std::vector<Value> parameters_;
};

}  // namespace jet
