/*
 * Rewrites a translated FindFirst condition of the single form `column LIKE 'pattern'` into the
 * range-bounded form that Narrowed gives, when the column belongs to the table. Any other
 * condition, an unknown column, or a pattern Narrowed cannot bound comes back exactly as given.
 */
#include "NarrowedCriteria.h"

#include "LikeRange.h"

#include <QRegularExpression>

namespace jet::detail {

QString NarrowedCriteria(const QString& condition, const TableInfo& table)
{
    // Matches the whole condition only: a bare word or a double-quoted name, LIKE, then one
    // single-quoted pattern whose inner quotes are doubled. So `A LIKE 'x' AND B=1` fails the
    // anchors and stays unchanged.
    static const QRegularExpression like(QStringLiteral(R"(^\s*(\w+|"[^"]+")\s+LIKE\s+'((?:[^']|'')*)'\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = like.match(condition);
    if (!match.hasMatch())
        return condition;
    QString column = match.captured(1);
    if (column.startsWith(u'"'))
        column = column.mid(1, column.size() - 2);
    if (table.IndexOf(column) < 0)
        return condition;
    const QString pattern = match.captured(2).replace(QLatin1String("''"), QLatin1String("'"));
    // The column goes to Narrowed as written, with its quotes, so the range names it as the
    // statement did; the lookups above use the unquoted name.
    const QString narrowed = Narrowed(match.captured(1), table.StoresText(column), pattern).inOrder;
    return narrowed.isEmpty() ? condition : narrowed;
}

}  // namespace jet::detail
