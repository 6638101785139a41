/*
 * Rewrites a statement in the Jet dialect as SQLite text. Translate splits it into tokens and
 * drops trailing blanks and semicolons. It then rewrites Date(), DateAdd, Format and names beyond
 * ASCII. Depending on the first word, it drops the star of DELETE *, turns a multi-table UPDATE
 * into UPDATE … FROM, or narrows the LIKEs of a SELECT and derives the companion statements for a
 * one-table SELECT, which count, match and re-read its rows by rowid. Tokens keep the text they
 * span, except double-quoted strings and #date# literals, which become single-quoted strings;
 * joining the tokens gives back the statement.
 */
#include "Dialect.h"

#include "DateText.h"
#include "LikeRange.h"
#include "jet/Error.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace jet::detail {

namespace {

// Space tokens keep the blanks so that joining restores the spacing; Condition is a whole LIKE
// rewritten by NarrowLikes.
enum class Kind { Space, Word, String, Number, Bracket, Punct, Condition };

struct Token {
    Kind kind;
    QString text;
    QString counted;  // a condition as it counts the rows, when not as text

    // Case-insensitive, so a keyword matches however it was typed.
    bool IsWord(const char* upper) const
    {
        return kind == Kind::Word && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
    }
    // Punct tokens hold one character each, so an operator such as <> is two tokens.
    bool Is(char punct) const { return kind == Kind::Punct && text == QLatin1Char(punct); }
};

using Tokens = std::vector<Token>;

// Each quote inside is doubled: O'Brien gives 'O''Brien'.
QString SqlString(const QString& content)
{
    return QLatin1Char('\'') + QString(content).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

bool IsWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsWordPart(QChar c)
{
    // $ may continue a word but not start one, so Left$ is a single word.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Reads up to the closing quote (doubled quotes stay inside); gives the
// position after it, or the end of the text when it is not closed.
qsizetype QuotedEnd(const QString& sql, qsizetype start, QChar quote, QString* content)
{
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            // A doubled quote, as in 'it''s', puts one quote into content, and reading goes on.
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                content->append(quote);
                i += 2;
                continue;
            }
            return i + 1;
        }
        content->append(sql[i]);
        ++i;
    }
    // An unclosed quote raises no error: the token runs to the end of the text.
    return i;
}

Tokens Tokenize(const QString& sql)
{
    Tokens tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        qsizetype end = i + 1;
        // Any character not matched below becomes a one-character Punct token.
        Kind kind = Kind::Punct;
        QString text;
        if (c.isSpace()) {
            while (end < sql.size() && sql[end].isSpace())
                ++end;
            kind = Kind::Space;
        } else if (c == QLatin1Char('\'')) {
            // A single-quoted string keeps its text as written; content is read only to find where
            // it ends.
            QString content;
            end = QuotedEnd(sql, i, c, &content);
            kind = Kind::String;
        } else if (c == QLatin1Char('"')) {
            QString content;
            end = QuotedEnd(sql, i, c, &content);
            kind = Kind::String;
            // The content is re-quoted the SQL way: "it's" gives 'it''s'.
            text = SqlString(content);
        } else if (c == QLatin1Char('#')) {
            // There is no doubling here: the first # after the opening one closes the literal. It
            // is read month first and written back as the quoted stored text of its seconds.
            end = sql.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                throw Error(QStringLiteral("Falta el # de cierre de una fecha u hora en «%1».").arg(sql));
            const QString literal = sql.mid(i + 1, end - i - 1);
            const auto seconds = ParseDateTimeText(literal, DateOrder::MonthFirst);
            if (!seconds)
                throw Error(QStringLiteral("Fecha u hora no válida #%1# en «%2».").arg(literal, sql));
            ++end;
            kind = Kind::String;
            text = SqlString(StoredText(*seconds));
        } else if (c == QLatin1Char('[')) {
            end = sql.indexOf(QLatin1Char(']'), i + 1);
            // An unclosed bracket runs to the end of the text.
            end = end < 0 ? sql.size() : end + 1;
            kind = Kind::Bracket;
        } else if (IsWordStart(c)) {
            while (end < sql.size() && IsWordPart(sql[end]))
                ++end;
            kind = Kind::Word;
        } else if (c.isDigit()) {
            // Only digits and dots are taken: 1.5 is one token, while 1e3 is Number 1 followed by
            // Word e3.
            while (end < sql.size() && (sql[end].isDigit() || sql[end] == QLatin1Char('.')))
                ++end;
            kind = Kind::Number;
        }
        // Tokens with no rewritten text take the characters they span.
        if (text.isEmpty())
            text = sql.mid(i, end - i);
        tokens.push_back({kind, text, {}});
        i = end;
    }
    return tokens;
}

qsizetype NextSolid(const Tokens& tokens, qsizetype from)
{
    // Gives tokens.size() when only blanks remain, so callers compare the result with the count.
    while (from < qsizetype(tokens.size()) && tokens[from].kind == Kind::Space)
        ++from;
    return from;
}

bool IsAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Date() becomes today's date, DateAdd and Format the engine's functions, and
// names beyond ASCII take the spelling of the database.
void RewriteWords(Tokens& tokens, const NameResolver& resolveName)
{
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        Token& token = tokens[i];
        if (token.kind != Kind::Word)
            continue;
        const qsizetype open = NextSolid(tokens, i + 1);
        // A call needs an opening bracket as the next token that is not a blank: Date () counts, a
        // bare Date does not.
        const bool call = open < qsizetype(tokens.size()) && tokens[open].Is('(');
        if (call && token.IsWord("DATE")) {
            const qsizetype close = NextSolid(tokens, open + 1);
            // Only an empty Date() becomes today at midnight as a quoted string. The tokens up to
            // its closing bracket are erased, so the loop resumes after them.
            if (close < qsizetype(tokens.size()) && tokens[close].Is(')')) {
                token = {Kind::String, SqlString(StoredText(SecondsOf(QDate::currentDate(), QTime(0, 0)))), {}};
                tokens.erase(tokens.begin() + i + 1, tokens.begin() + close + 1);
            }
        } else if (call && token.IsWord("DATEADD")) {
            token.text = QStringLiteral("jet_dateadd");
        } else if (call && token.IsWord("FORMAT")) {
            token.text = QStringLiteral("jet_format");
        } else if (!IsAscii(token.text) && resolveName) {
            token.text = resolveName(token.text);
        }
    }
}

// ToCount joins a Condition token by its counted text when that text is not empty.
enum class Conditions { InOrder, ToCount };

QString Join(const Tokens& tokens, qsizetype from, qsizetype to, Conditions conditions = Conditions::InOrder)
{
    QString text;
    for (qsizetype i = from; i < to; ++i)
        text += conditions == Conditions::ToCount && !tokens[i].counted.isEmpty() ? tokens[i].counted : tokens[i].text;
    return text.trimmed();
}

QString Unbracketed(const QString& name)
{
    // [a] gives a; a name with only one of the two brackets stays unchanged.
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        return name.mid(1, name.size() - 2);
    return name;
}

// UPDATE A,B SET A.x = B.y WHERE A.k = B.k  ->  UPDATE A SET x = B.y FROM B WHERE A.k = B.k
QString RewriteUpdate(const Tokens& tokens, qsizetype updateIndex)
{
    const qsizetype count = qsizetype(tokens.size());
    QStringList tables;
    // The table list runs up to SET. Any token that is neither a name nor a comma, such as the dot
    // of A.k in a JOIN's ON, returns an empty text, so the caller joins the tokens unchanged.
    qsizetype i = NextSolid(tokens, updateIndex + 1);
    while (i < count && !tokens[i].IsWord("SET")) {
        if (tokens[i].kind == Kind::Word || tokens[i].kind == Kind::Bracket)
            tables << tokens[i].text;
        else if (!tokens[i].Is(','))
            return QString();  // not the simple form; SQLite judges it as written
        i = NextSolid(tokens, i + 1);
    }
    // With no SET, or no table before it, the statement is left as written.
    if (i >= count || tables.isEmpty())
        return QString();
    const qsizetype setIndex = i;

    qsizetype whereIndex = count;
    std::vector<std::pair<qsizetype, qsizetype>> assignments;
    qsizetype start = setIndex + 1;
    // Commas inside brackets belong to an expression, and a WHERE inside them belongs to a
    // subquery.
    int depth = 0;
    for (i = setIndex + 1; i < count; ++i) {
        if (tokens[i].Is('('))
            ++depth;
        else if (tokens[i].Is(')'))
            --depth;
        else if (depth == 0 && tokens[i].Is(',')) {
            assignments.push_back({start, i});
            start = i + 1;
        } else if (depth == 0 && tokens[i].IsWord("WHERE")) {
            whereIndex = i;
            break;
        }
    }
    // The last assignment ends at WHERE, or at the end of the text.
    assignments.push_back({start, whereIndex});

    QString target;
    QStringList sets;
    for (const auto& [from, to] : assignments) {
        qsizetype equals = from;
        while (equals < to && !tokens[equals].Is('='))
            ++equals;
        // An assignment with no = abandons the rewrite.
        if (equals >= to)
            return QString();
        QString column = Join(tokens, from, equals);
        const qsizetype dot = column.indexOf(QLatin1Char('.'));
        // The first qualifier met names the target: A.x = 1, B.y = 2 makes A the target, gives x =
        // 1 and leaves B.y qualified.
        if (dot > 0) {
            const QString qualifier = column.left(dot).trimmed();
            if (target.isEmpty())
                target = qualifier;
            if (Unbracketed(qualifier).compare(Unbracketed(target), Qt::CaseInsensitive) == 0)
                column = column.mid(dot + 1).trimmed();
        }
        sets << column + QStringLiteral(" = ") + Join(tokens, equals + 1, to);
    }
    // With no qualified column, the first table listed is the target.
    if (target.isEmpty())
        target = tables.first();

    // Every other listed table goes into FROM. The comparison ignores brackets and case, so [a]
    // and A count as one table.
    QStringList others;
    for (const QString& table : tables)
        if (Unbracketed(table).compare(Unbracketed(target), Qt::CaseInsensitive) != 0)
            others << table;
    QString sql = QStringLiteral("UPDATE ") + target + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (!others.isEmpty())
        sql += QStringLiteral(" FROM ") + others.join(QStringLiteral(", "));
    // The WHERE is carried over from its keyword to the end.
    if (whereIndex < count)
        sql += QLatin1Char(' ') + Join(tokens, whereIndex, count);
    return sql;
}

// Where the clauses of a SELECT of one table start; table < 0 when its rows
// cannot be written back (more tables, grouping, an aggregate, DISTINCT, a
// clause beyond WHERE and ORDER BY).
struct SelectShape {
    qsizetype from = -1;
    qsizetype table = -1;
    qsizetype where = -1;
    qsizetype order = -1;
};

SelectShape ShapeOf(const Tokens& tokens, qsizetype selectIndex)
{
    SelectShape shape;
    const qsizetype count = qsizetype(tokens.size());
    qsizetype i = NextSolid(tokens, selectIndex + 1);
    // DISTINCT, DISTINCTROW or TOP right after SELECT leaves every index at -1.
    if (i < count && (tokens[i].IsWord("DISTINCT") || tokens[i].IsWord("DISTINCTROW") || tokens[i].IsWord("TOP")))
        return shape;
    int depth = 0;
    for (; i < count; ++i) {
        const Token& token = tokens[i];
        if (token.Is('('))
            ++depth;
        else if (token.Is(')'))
            --depth;
        // Only words outside brackets count, so the clauses of a subquery or a function's
        // arguments are skipped.
        if (token.kind != Kind::Word || depth != 0)
            continue;
        // An aggregate counts only as a call, so a column named Count with no bracket after it
        // does not end the shape.
        for (const char* aggregate : {"SUM", "COUNT", "AVG", "MIN", "MAX", "FIRST", "LAST"}) {
            const qsizetype open = NextSolid(tokens, i + 1);
            if (token.IsWord(aggregate) && open < count && tokens[open].Is('('))
                return shape;
        }
        for (const char* word : {"GROUP", "HAVING", "UNION", "JOIN", "INTERSECT", "EXCEPT", "LIMIT", "OFFSET"})
            if (token.IsWord(word))
                return shape;
        // Only the first FROM and the first ORDER count, and a WHERE counts only before ORDER.
        if (shape.from < 0 && token.IsWord("FROM"))
            shape.from = i;
        else if (shape.from >= 0 && shape.where < 0 && shape.order < 0 && token.IsWord("WHERE"))
            shape.where = i;
        else if (shape.from >= 0 && shape.order < 0 && token.IsWord("ORDER"))
            shape.order = i;
    }
    if (shape.from < 0)
        return shape;
    const qsizetype tableIndex = NextSolid(tokens, shape.from + 1);
    if (tableIndex >= count || (tokens[tableIndex].kind != Kind::Word && tokens[tableIndex].kind != Kind::Bracket))
        return shape;
    const qsizetype after = NextSolid(tokens, tableIndex + 1);
    // The table must be followed by nothing, by WHERE or by ORDER; an alias, or a comma before a
    // second table, leaves table at -1.
    if (after < count && !tokens[after].IsWord("WHERE") && !tokens[after].IsWord("ORDER"))
        return shape;
    // This is the only place table is set, so table >= 0 always comes with from >= 0.
    shape.table = tableIndex;
    return shape;
}

// Columns named plainly ("*", A, T.B, [C]), with no alias or expression, so
// that the SELECT's clauses mean the same over the table alone.
bool PlainColumns(const Tokens& tokens, qsizetype from, qsizetype to)
{
    // Names alternate with dots or commas, so T.* passes as T, dot, star. An empty list, or one
    // ending on a dot or comma, fails.
    bool expectItem = true;
    for (qsizetype i = NextSolid(tokens, from); i < to; i = NextSolid(tokens, i + 1)) {
        const Token& token = tokens[i];
        const bool name = token.kind == Kind::Word || token.kind == Kind::Bracket || token.Is('*');
        if (expectItem && name) {
            expectItem = false;
        } else if (!expectItem && (token.Is('.') || token.Is(','))) {
            expectItem = true;
        } else {
            return false;
        }
    }
    return !expectItem;
}

bool HasNumber(const Tokens& tokens, qsizetype from, qsizetype to)
{
    // Any Number token counts, including one inside an expression such as x + 1.
    for (qsizetype i = from; i < to; ++i)
        if (tokens[i].kind == Kind::Number)
            return true;
    return false;
}

struct OrderTerms {
    QString forward;  // the terms, then the row id
    QString backward;  // each term the other way round
};

// The terms of an ORDER BY, from after BY to the end, with the row id last
// going the way the last term goes.
OrderTerms OrderTermsOf(const Tokens& tokens, qsizetype from, qsizetype to)
{
    QStringList forward;
    QStringList backward;
    bool descending = false;
    int depth = 0;
    qsizetype start = from;
    // i runs one past the last token so that the final term is closed at to, as a comma would
    // close it.
    for (qsizetype i = from; i <= to; ++i) {
        if (i < to && tokens[i].Is('('))
            ++depth;
        else if (i < to && tokens[i].Is(')'))
            --depth;
        if (i < to && !(depth == 0 && tokens[i].Is(',')))
            continue;
        qsizetype last = i - 1;
        while (last > start && tokens[last].kind == Kind::Space)
            --last;
        // A term ending in ASC or DESC is joined without that word. A term without one is
        // ascending.
        const bool hasWay = tokens[last].IsWord("ASC") || tokens[last].IsWord("DESC");
        // descending keeps the last term's direction, which the rowid added after the loop
        // follows. For example, ORDER BY a DESC, b gives forward a DESC, b, rowid and backward a,
        // b DESC, rowid DESC.
        descending = tokens[last].IsWord("DESC");
        const QString term = Join(tokens, start, hasWay ? last : i);
        forward << term + (descending ? QStringLiteral(" DESC") : QString());
        backward << term + (descending ? QString() : QStringLiteral(" DESC"));
        start = i + 1;
    }
    forward << (descending ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    backward << (descending ? QStringLiteral("rowid") : QStringLiteral("rowid DESC"));
    return {forward.join(QStringLiteral(", ")), backward.join(QStringLiteral(", "))};
}

qsizetype PreviousSolid(const Tokens& tokens, qsizetype before)
{
    // Gives -1 when only blanks lie before.
    while (before >= 0 && tokens[before].kind == Kind::Space)
        --before;
    return before;
}

bool IsName(const Token& token)
{
    // NOT is excluded so that NOT LIKE is not read as a column named NOT.
    return (token.kind == Kind::Word || token.kind == Kind::Bracket) && !token.IsWord("NOT");
}

// The text between the quotes of a string token.
QString StringContent(const QString& literal)
{
    // Expects a single-quoted literal as Tokenize makes it, and undoes the doubling: 'it''s' gives
    // it's.
    return literal.mid(1, literal.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

// In the WHERE of a SELECT of one table, each "column LIKE 'pattern'" that
// stands alone between AND, OR, NOT and brackets becomes a condition of its
// own that an index can answer (LikeRange.h).
void NarrowLikes(Tokens& tokens, qsizetype selectIndex, const TextColumns& textColumns)
{
    const SelectShape shape = ShapeOf(tokens, selectIndex);
    // Only a one-table SELECT with a WHERE is narrowed; the table name goes to textColumns along
    // with the column name.
    if (shape.table < 0 || shape.where < 0)
        return;
    const QString table = Unbracketed(tokens[shape.table].text);
    // end moves back as tokens are merged, so it always marks ORDER or the end of the text.
    qsizetype end = shape.order >= 0 ? shape.order : qsizetype(tokens.size());
    for (qsizetype like = shape.where + 1; like < end; ++like) {
        if (!tokens[like].IsWord("LIKE"))
            continue;
        const qsizetype name = PreviousSolid(tokens, like - 1);
        const qsizetype literal = NextSolid(tokens, like + 1);
        // A name must stand before LIKE inside the WHERE, and a string right after it. The
        // closing-quote check keeps out an unclosed literal.
        if (name <= shape.where || !IsName(tokens[name]) || literal >= end || tokens[literal].kind != Kind::String
            || tokens[literal].text.size() < 2 || !tokens[literal].text.endsWith(QLatin1Char('\'')))
            continue;
        qsizetype first = name;
        // For T.col the condition starts at T, so the dot and the qualifier go into it.
        if (tokens[first - 1].Is('.') && first - 2 > shape.where && IsName(tokens[first - 2]))
            first -= 2;
        const qsizetype before = PreviousSolid(tokens, first - 1);
        const qsizetype after = NextSolid(tokens, literal + 1);
        // Standing alone means coming after WHERE, an opening bracket, AND, OR or NOT, and before
        // the end, a closing bracket, AND or OR. A LIKE followed by ESCAPE, or one inside a
        // comparison, stays as written.
        const bool alone =
            (before == shape.where || tokens[before].Is('(') || tokens[before].IsWord("AND")
             || tokens[before].IsWord("OR") || tokens[before].IsWord("NOT"))
            && (after >= end || tokens[after].Is(')') || tokens[after].IsWord("AND") || tokens[after].IsWord("OR"));
        if (!alone)
            continue;
        const QString column = Unbracketed(tokens[name].text);
        const NarrowedLike narrowed = Narrowed(Join(tokens, first, name + 1), textColumns && textColumns(table, column),
                                               StringContent(tokens[literal].text));
        // An empty inOrder from Narrowed leaves this LIKE as written.
        if (narrowed.inOrder.isEmpty())
            continue;
        // The span from first to the literal becomes one Condition token, with the statement's
        // text and the text for counting.
        tokens[first] = {Kind::Condition, narrowed.inOrder, narrowed.toCount};
        tokens.erase(tokens.begin() + first + 1, tokens.begin() + literal + 1);
        // Both end and like follow the erase: with first 5 and literal 9, four tokens go, end
        // drops by 4, and the loop resumes after the new token.
        end -= literal - first;
        like = first;
    }
}

TableSelect TableSelectOf(const Tokens& tokens, qsizetype selectIndex)
{
    TableSelect select;
    const SelectShape shape = ShapeOf(tokens, selectIndex);
    // A statement that is not a one-table SELECT leaves select as it was constructed.
    if (shape.table < 0)
        return select;
    const qsizetype end = qsizetype(tokens.size());
    const QString table = tokens[shape.table].text;
    const QString columns = Join(tokens, selectIndex + 1, shape.from);
    const QString fromOn = Join(tokens, shape.from, end);
    // table is stored without brackets, while the statements below use the name as written,
    // brackets included.
    select.table = Unbracketed(table);
    // Last, so that an ORDER BY 1 keeps its column.
    select.withRowid = QStringLiteral("SELECT ") + columns + QStringLiteral(", rowid ") + fromOn;
    // Re-reads a single row by its id, with the same columns, taking the id as the one parameter.
    select.row = QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(columns, table);
    // With an alias or an expression among the columns, count and matching wrap withRowid as a
    // subquery, keys is withRowid itself, and keysBackwards stays unset.
    if (!PlainColumns(tokens, selectIndex + 1, shape.from)) {
        // An alias may stand in the WHERE, the ORDER BY or the criteria.
        select.keys = select.withRowid;
        select.count = QStringLiteral("SELECT count(*) FROM (%1)").arg(select.withRowid);
        select.matching = QStringLiteral("SELECT rowid FROM (%1) WHERE ").arg(select.withRowid);
        return select;
    }
    // With plain columns, counting and matching read the table directly.
    select.count = QStringLiteral("SELECT count(*) FROM ") + table;
    select.matching = QStringLiteral("SELECT rowid FROM %1 WHERE ").arg(table);
    const qsizetype whereEnd = shape.order >= 0 ? shape.order : end;
    const QString where = shape.where >= 0 ? Join(tokens, shape.where + 1, whereEnd) : QString();
    if (!where.isEmpty()) {
        // The count uses each narrowed LIKE in its counted form. Matching brackets the WHERE so
        // that an OR inside it binds before the added AND: a=1 OR b=2 gives WHERE (a=1 OR b=2) AND
        // (condition).
        select.count += QStringLiteral(" WHERE ") + Join(tokens, shape.where + 1, whereEnd, Conditions::ToCount);
        select.matching += QStringLiteral("(%1) AND ").arg(where);
    }
    // The row ids alone follow the same ORDER BY, unless it names a column by
    // its number; the id settles ties, so that the order read backwards is
    // the same order. Without an ORDER BY the order is SQLite's choice for
    // the whole SELECT, so the ids are read along with the columns.
    const qsizetype by = shape.order >= 0 ? NextSolid(tokens, shape.order + 1) : end;
    if (by >= end || HasNumber(tokens, shape.order, end)) {
        // In these cases keysBackwards is left unset.
        select.keys = select.withRowid;
        return select;
    }
    // For example, ORDER BY a over T with WHERE w gives SELECT rowid FROM T WHERE w ORDER BY a,
    // rowid, and backwards a DESC, rowid DESC.
    const QString ids = QStringLiteral("SELECT rowid FROM ") + table
                        + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
                        + QStringLiteral(" ORDER BY ");
    const OrderTerms order = OrderTermsOf(tokens, by + 1, end);
    select.keys = ids + order.forward;
    select.keysBackwards = ids + order.backward;
    return select;
}

}  // namespace

Translation Translate(const QString& jetSql, const NameResolver& resolveName, const TextColumns& textColumns)
{
    Tokens tokens = Tokenize(jetSql);
    // Trailing blanks and semicolons are dropped first, so a final ; never reaches SQLite and the
    // last token is never a blank.
    while (!tokens.empty() && (tokens.back().kind == Kind::Space || tokens.back().Is(';')))
        tokens.pop_back();
    RewriteWords(tokens, resolveName);

    Translation translation;
    // The keyword is the first word, upper-cased; text that starts with a bracket, a string or
    // punctuation leaves it empty.
    const qsizetype first = NextSolid(tokens, 0);
    if (first < qsizetype(tokens.size()) && tokens[first].kind == Kind::Word)
        translation.keyword = tokens[first].text.toUpper();

    if (translation.keyword == QLatin1String("DELETE")) {
        const qsizetype star = NextSolid(tokens, first + 1);
        // DELETE * FROM T loses the star, since SQLite takes only DELETE FROM T.
        if (star < qsizetype(tokens.size()) && tokens[star].Is('*'))
            tokens.erase(tokens.begin() + star);
    } else if (translation.keyword == QLatin1String("UPDATE")) {
        // An UPDATE not in the simple form leaves sql empty here and is joined as written below.
        translation.sql = RewriteUpdate(tokens, first);
    } else if (translation.keyword == QLatin1String("SELECT")) {
        // LIKEs are narrowed before the shape is read, so the companion statements carry the
        // narrowed conditions.
        NarrowLikes(tokens, first, textColumns);
        translation.select = TableSelectOf(tokens, first);
    }
    if (translation.sql.isEmpty())
        translation.sql = Join(tokens, 0, qsizetype(tokens.size()));
    return translation;
}

QString TableSelect::Matching(const QString& condition) const
{
    // The prefix ends in WHERE or in AND, and the condition is appended in brackets.
    return matching + QLatin1Char('(') + condition + QLatin1Char(')');
}

}  // namespace jet::detail
