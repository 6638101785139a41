#include "traffic/Reajuste_Bloques.h"

#include "station/ProgramFolder.h"
#include "traffic/TiempoBloque.h"

#include "jet/Engine.h"
#include "jet/Transaction.h"

namespace {

void Reajustar()
{
    // One database for the purge, the blocks, their sums and the final
    // update: in the one transaction every statement on the file runs on the
    // connection that wrote first, so a second one would only cost its opening.
    jet::Database A = jet::DBEngine().OpenDatabase(DornaPath());

    A.Execute("DELETE * FROM PUBLICIDAD_CONTENIDO WHERE FECHA1 < Date()");

    // Every block, whether or not a programming has rows: a block whose spots
    // were purged must not keep their length.
    jet::Recordset Bloques = A.OpenRecordset("SELECT HORA,TIEMPO,TIEMPO_VER FROM BLOQUES");
    if (Bloques.AbsolutePosition() == -1)
        return;

    // Every block's sum and its new length by two statements, each prepared
    // once: a station of thousands of blocks takes its time in SQLite only.
    jet::QueryDef Suma = A.CreateQueryDef("SELECT Sum(TIEMPO) AS ToTal FROM PUBLICIDAD_CONTENIDO WHERE BLOQUE=?");
    jet::QueryDef PorHora = TiempoPorHora(A);
    Bloques.MoveFirst();
    while (!Bloques.EOF()) {
        const jet::Value Hora = Bloques.Fields("HORA").Value();
        // The block's time of day, as #hh:mm:ss# would give it.
        Suma.Parameters(0) = Hora.toTime();
        const jet::Value Total = Suma.OpenRecordset().Fields("ToTal").Value();
        PonerTiempo(PorHora, Hora, Total.IsNull() ? 0 : Total.toDouble());
        Bloques.MoveNext();
    }

    A.Execute("UPDATE PROGRAMACION,BLOQUES SET PROGRAMACION.TIEMPO_VER = BLOQUES.TIEMPO_VER, "
              "PROGRAMACION.FIN =  DateAdd('s', BLOQUES.TIEMPO, Format(BLOQUES.HORA, 'hh:mm:ss'))  "
              "WHERE PROGRAMACION.HORA=BLOQUES.HORA");
}

}  // namespace

void Reajuste_Bloques()
{
    jet::Transaction Transaccion;
    Reajustar();
    Transaccion.Commit();
}
