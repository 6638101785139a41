/*
 * Turns a SQLite failure into a Spanish sentence. The choice is made on the code alone: a storage
 * fault gets its cause from the file checks, wrapped by StorageProblem, and SQLite's message is
 * not used. Any other failure is matched by its message against a few known English forms, and the
 * message itself comes back when none matches.
 */
#include "Problems.h"

#include "FileFaults.h"

#include <QRegularExpression>
#include <utility>

namespace jet::detail {

namespace {

// What the statement asked for that the file does not have, or bad SQL.
QString StatementProblem(const QString& message)
{
    // Each pattern captures one group that fills %1. In the syntax case the group is the whole
    // message, so it reads as the detail in parentheses.
    static const std::pair<const char*, const char*> known[] = {
        {"^no such table: (.*)$", "No se encuentra la tabla «%1»."},
        {"^no such column: (.*)$", "No se encuentra el campo «%1»."},
        {"^UNIQUE constraint failed: (.*)$", "Valor duplicado en %1: ya existe un registro con esa clave."},
        {"^NOT NULL constraint failed: (.*)$", "El campo %1 no puede quedar vacío."},
        {"^(near .*: syntax error)$", "Error de sintaxis en la instrucción SQL (%1)."},
    };
    // The forms are tried in order and the first one that matches wins. Each expression is built
    // anew on every call.
    for (const auto& [pattern, text] : known) {
        const QRegularExpression expression(QString::fromUtf8(pattern));
        if (const auto match = expression.match(message); match.hasMatch())
            return QString::fromUtf8(text).arg(match.captured(1));
    }
    return message;
}

}  // namespace

QString SpanishProblem(const QString& file, sqlite3* handle, int code, const QString& message,
                       std::chrono::milliseconds waited)
{
    if (IsStorageFault(code))
        return StorageProblem(CauseOfSqliteError(file, handle, code, waited));
    return StatementProblem(message);
}

QString StorageProblem(const QString& cause)
{
    return QStringLiteral("No se puede usar la base de datos: %1.").arg(cause);
}

}  // namespace jet::detail
