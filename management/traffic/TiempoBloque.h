// TiempoBloque: an advertising block's length, kept on its BLOQUES row as
// TIEMPO, the whole seconds of the spots placed in it, and TIEMPO_VER, the same
// length made by Tiempo. Every change of a block's length writes both through
// here, on the current row of a recordset over BLOQUES that the caller opened
// with its own statement (TIEMPO and TIEMPO_VER among its columns), or, in a
// loop over every block, by the block's time through one statement prepared
// once, so the two never disagree.
//
//   jet::Recordset& bloques = D_Lista1.Recordset();   // on the block's row
//   SumarSpot(bloques, 30);                           // a 30-second spot placed
//   QuitarSpot(bloques, 30);                          // and taken out again
//
//   jet::QueryDef PorHora = TiempoPorHora(db);
//   PonerTiempo(PorHora, hora, 90);                   // the block at hora
#pragma once

#include "jet/Database.h"
#include "jet/Recordset.h"

#include <QString>

// The block's length becomes Segundos; gives its text.
QString PonerTiempo(jet::Recordset& Bloque, double Segundos);
// The statement that sets the length of the block at a time, and its use:
// Hora as read from the block's row.
jet::QueryDef TiempoPorHora(jet::Database& Db);
QString PonerTiempo(jet::QueryDef& PorHora, const jet::Value& Hora, double Segundos);
// A spot placed in the block: its seconds added, to none for a block without
// a length. Gives the new text.
QString SumarSpot(jet::Recordset& Bloque, double Segundos);
// A spot taken out of the block. Gives the new text.
QString QuitarSpot(jet::Recordset& Bloque, double Segundos);
// A spot of the block whose length changed from Antes to Despues.
QString CambiarSpot(jet::Recordset& Bloque, double Antes, double Despues);
// TIEMPO_VER written again from TIEMPO.
void RehacerTexto(jet::Recordset& Bloque);
