/*
 * Writes a block's TIEMPO seconds and its Tiempo text together. It does so either on the caller's
 * current recordset row through Edit and Update, or through a prepared UPDATE keyed by HORA.
 * SumarSpot, QuitarSpot and CambiarSpot read the current TIEMPO and pass the adjusted total to the
 * recordset PonerTiempo.
 */
#include "traffic/TiempoBloque.h"

#include "station/Tiempo.h"

namespace {

// A Null length counts as none.
double TiempoDe(jet::Recordset& Bloque)
{
    return Bloque.Fields("TIEMPO").Value().toDouble();
}

}  // namespace

QString PonerTiempo(jet::Recordset& Bloque, double Segundos)
{
    const QString Texto = Tiempo(Segundos);
    Bloque.Edit();
    Bloque.Fields("TIEMPO") = Segundos;
    Bloque.Fields("TIEMPO_VER") = Texto;
    Bloque.Update();
    return Texto;
}

jet::QueryDef TiempoPorHora(jet::Database& Db)
{
    // The parameter order is 0 TIEMPO, 1 TIEMPO_VER, 2 HORA, which is the order the query
    // PonerTiempo fills them in.
    return Db.CreateQueryDef("UPDATE BLOQUES SET TIEMPO=?, TIEMPO_VER=? WHERE HORA=?");
}

QString PonerTiempo(jet::QueryDef& PorHora, const jet::Value& Hora, double Segundos)
{
    const QString Texto = Tiempo(Segundos);
    PorHora.Parameters(0) = Segundos;
    PorHora.Parameters(1) = Texto;
    PorHora.Parameters(2) = Hora;
    PorHora.Execute();
    return Texto;
}

QString SumarSpot(jet::Recordset& Bloque, double Segundos)
{
    return PonerTiempo(Bloque, TiempoDe(Bloque) + Segundos);
}

QString QuitarSpot(jet::Recordset& Bloque, double Segundos)
{
    return PonerTiempo(Bloque, TiempoDe(Bloque) - Segundos);
}

QString CambiarSpot(jet::Recordset& Bloque, double Antes, double Despues)
{
    // A block of 90 seconds whose spot goes from 30 to 45 seconds becomes 90 - 30 + 45 = 105.
    return PonerTiempo(Bloque, TiempoDe(Bloque) - Antes + Despues);
}

void RehacerTexto(jet::Recordset& Bloque)
{
    Bloque.Edit();
    // TIEMPO is left as it is; only its text is rewritten.
    Bloque.Fields("TIEMPO_VER") = Tiempo(TiempoDe(Bloque));
    Bloque.Update();
}
