// A statement with parameters, translated and prepared once and run again
// with each new value, as the readjustment sums and writes every block.
#include "StationFolder.h"

#include "jet/Error.h"
#include "jet/Transaction.h"

#include <QTime>

#include <utility>

using QueryDefs = StationFolder;

// Rows at 08:30 have times 30 and 60, giving 90. The 10:00 row gives 20. No row is at 12:00, so
// the sum is NULL and reads as an empty string.
TEST_F(QueryDefs, EachOpeningReadsWithTheParametersAsTheyAreThen)
{
    dorna.Execute(QStringLiteral("INSERT INTO PUBLICIDAD_CONTENIDO (ORDEN,BLOQUE,NUMERO,TIEMPO) VALUES "
                                 "(1,#08:30:00#,1,30), (2,#08:30:00#,2,60), (3,#10:00:00#,1,20)"));
    jet::QueryDef sum =
        dorna.CreateQueryDef(QStringLiteral("SELECT Sum(TIEMPO) AS ToTal FROM PUBLICIDAD_CONTENIDO WHERE BLOQUE=?"));
    QStringList totals;
    for (const QTime block : {QTime(8, 30), QTime(10, 0), QTime(12, 0)}) {
        // The parameter is set before each OpenRecordset, which reads the value it has at that
        // moment.
        sum.Parameters(0) = block;
        totals << sum.OpenRecordset().Fields(QStringLiteral("ToTal")).Value().toString();
    }
    EXPECT_EQ(totals, QStringList({"90", "20", ""}));
}

// Inside a jet::Transaction, a second connection's inserts are seen by the query. 'Blues' ≥ 'b'
// while 'Azúcar' < 'b', so only Blues and Rock are listed.
TEST_F(QueryDefs, ItSeesTheChangesOfTheOpenTransaction)
{
    jet::QueryDef names =
        musica.CreateQueryDef(QStringLiteral("SELECT NOMBRE FROM ESTILOS WHERE NOMBRE >= ? ORDER BY NOMBRE"));
    names.Parameters(0) = QStringLiteral("b");
    jet::Transaction transaction;
    jet::Database other = jet::DBEngine().OpenDatabase(Path(QStringLiteral("MUSICA.MDB")));
    other.Execute(QStringLiteral("INSERT INTO ESTILOS (NOMBRE) VALUES ('Blues'), ('Azúcar'), ('Rock')"));
    jet::Recordset read = names.OpenRecordset();
    QStringList shown;
    for (read.MoveFirst(); !read.EOF(); read.MoveNext())
        shown << read.Fields(QStringLiteral("NOMBRE")).Value().toString();
    EXPECT_EQ(shown, QStringList({"Blues", "Rock"}));
}

TEST_F(QueryDefs, FindFirstLooksAmongTheRowsOfItsParameters)
{
    dorna.Execute(QStringLiteral("INSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (1,'Bar'), (2,'Bar'), (3,'Café')"));
    jet::QueryDef from = dorna.CreateQueryDef(QStringLiteral("SELECT NUMERO,NOMBRE FROM CLIENTES WHERE NUMERO >= ?"));
    // With NUMERO ≥ 2, FindFirst must land on client 2, not on client 1, which is also named Bar.
    from.Parameters(0) = 2;
    jet::Recordset clients = from.OpenRecordset();
    clients.FindFirst(QStringLiteral("NOMBRE='Bar'"));
    ASSERT_FALSE(clients.NoMatch());
    EXPECT_EQ(clients.Fields(QStringLiteral("NUMERO")).Value().toString(), "2");
}

// Each Execute uses the parameters set just before it.
TEST_F(QueryDefs, AnActionRunsWithEachValueInTheOpenTransaction)
{
    dorna.Execute(QStringLiteral("INSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (1,'Bar'), (2,'Café'), (3,'Hotel')"));
    jet::QueryDef rename = dorna.CreateQueryDef(QStringLiteral("UPDATE CLIENTES SET NOMBRE=? WHERE NUMERO=?"));
    {
        jet::Transaction transaction;
        for (const auto& [number, name] : {std::pair{1, "Bar Pepe"}, std::pair{3, "Hostal"}}) {
            rename.Parameters(0) = QString::fromUtf8(name);
            rename.Parameters(1) = number;
            rename.Execute();
        }
        // Inside the transaction both renames are already visible.
        EXPECT_EQ(Rows(dorna, QStringLiteral("SELECT NOMBRE FROM CLIENTES ORDER BY NUMERO")),
                  QStringList({"Bar Pepe", "Café", "Hostal"}));
    }
    // The transaction went out of scope with no commit, and the original names are back.
    EXPECT_EQ(Rows(dorna, QStringLiteral("SELECT NOMBRE FROM CLIENTES ORDER BY NUMERO")),
              QStringList({"Bar", "Café", "Hotel"}));
}

TEST_F(QueryDefs, WhatItDoesNotHaveOrIsNotOfItsKindIsRefused)
{
    jet::QueryDef one = dorna.CreateQueryDef(QStringLiteral("SELECT NOMBRE FROM CLIENTES WHERE NUMERO=?"));
    // Index 1 is past the one ? and -1 is below zero, so both must throw.
    EXPECT_THROW(one.Parameters(1), jet::Error);
    EXPECT_THROW(one.Parameters(-1), jet::Error);
    // A SELECT cannot be executed as an action, and an action cannot be opened as a recordset.
    EXPECT_THROW(one.Execute(), jet::Error);
    jet::QueryDef action = dorna.CreateQueryDef(QStringLiteral("DELETE FROM CLIENTES WHERE NUMERO=?"));
    EXPECT_THROW(action.OpenRecordset(), jet::Error);
}
