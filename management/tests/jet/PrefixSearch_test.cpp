// A search by a text column reads the rows in a range of the column's index
// rather than matching the pattern against every row: the songs it lists,
// and their order, are those the pattern alone gives, with the index and on
// a file made before it, whatever the texts hold (accents, ñ, case, the
// wildcard characters, characters beyond the table of the order of texts,
// text that is no valid UTF-8).
#include "SqlFunctions.h"
#include "StationFolder.h"

#include <QFile>

#include <sqlite3.h>

#include <iterator>
#include <ostream>

namespace {

// Titles, each the title of the song whose code is its position plus one.
const QString titles[] = {
    QStringLiteral("La noche"),
    QStringLiteral("LA NOCHE TRISTE"),
    QStringLiteral("la nochebuena"),
    QStringLiteral("Lá noche"),  // an accent where the pattern has none
    QStringLiteral("La ñoche"),
    QStringLiteral("La nube"),
    QStringLiteral("La niña"),
    QStringLiteral("Las olas"),
    QStringLiteral("La"),
    QStringLiteral("L"),
    QStringLiteral(""),
    QStringLiteral("Ñu"),
    QStringLiteral("ñandú"),
    QStringLiteral("nz"),
    QStringLiteral("n\u0303o"),  // n and a combining tilde: two characters
    QStringLiteral("Canción"),
    QStringLiteral("CANCIÓN"),
    QStringLiteral("Cancion"),
    QStringLiteral("canciones"),
    QStringLiteral("Ábaco"),
    QStringLiteral("abaco"),
    QStringLiteral("ǘltimo"),  // two accents
    QStringLiteral("\u212Alima"),  // the Kelvin sign, which folds to k
    QStringLiteral("kilo"),
    QStringLiteral("\u017Fol"),  // long s, which folds to s
    QStringLiteral("sol"),
    QStringLiteral("50% de descuento"),
    QStringLiteral("a_b"),
    QStringLiteral("a*b"),
    QStringLiteral("a?b"),
    QStringLiteral("a[b]"),
    QStringLiteral("#1"),
    QStringLiteral("L'Hospitalet"),
    QStringLiteral("zoo"),
    QStringLiteral("{llave}"),
    QStringLiteral("¡Hola!"),
    QStringLiteral("\U0001F3B5 Himno"),
    QStringLiteral("\U0001F3B5"),
    QStringLiteral("Ω omega"),
    QStringLiteral("ω omega"),
    QStringLiteral("\uFEFFLa noche"),  // a byte order mark first
    QStringLiteral("La noche \uFFFD"),
};

// Texts that are no valid UTF-8, as another program may write them.
const char* const invalidTitles[] = {"La n\xFF"
                                     "che",
                                     "La \xC3"
                                     "noche",
                                     "\xC3\xA1"
                                     "b\xED\xA0\x80"};

struct Search {
    const char* pattern;
};

void PrintTo(const Search& search, std::ostream* out)
{
    *out << search.pattern;
}

class Catalogue : public StationFolder {
protected:
    // Titles as SQL expressions, one song each, coded from 1 in order.
    void Fill(const QStringList& values)
    {
        musica.Execute(QStringLiteral("BEGIN"));
        for (int code = 1; code <= values.size(); ++code)
            musica.Execute(
                QStringLiteral("INSERT INTO CATALOGO (CODIGO,TITULO) VALUES (%1,%2)").arg(code).arg(values[code - 1]));
        musica.Execute(QStringLiteral("COMMIT"));
    }

    static QString Quoted(QString text)
    {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }

    // The search lists the same codes as the pattern alone, with the indexes
    // and on a file made before them.
    void ExpectTheSameSongs(const QStringList& patterns)
    {
        for (const bool indexed : {true, false}) {
            if (!indexed) {
                musica.Execute(QStringLiteral("DROP INDEX CATALOGO_TITULO"));
                musica.Execute(QStringLiteral("DROP INDEX CATALOGO_TITULO_LIKE"));
            }
            for (const QString& pattern : patterns)
                EXPECT_EQ(Searched(pattern), MatchedOneByOne(pattern))
                    << pattern.toStdString() << (indexed ? " with the indexes" : " on a file made before them");
        }
    }

    // The codes the engine lists for the search's statement, in its order.
    QStringList Searched(const QString& pattern)
    {
        return Rows(
            musica,
            QStringLiteral("SELECT CODIGO FROM CATALOGO WHERE TITULO LIKE %1 ORDER BY TITULO").arg(Quoted(pattern)));
    }

    // The pattern matched against every title, and the titles sorted, by
    // SQLite alone with the engine's functions: what every search gave
    // before it read an index.
    QStringList MatchedOneByOne(const QString& pattern)
    {
        sqlite3* handle = nullptr;
        sqlite3_open_v2(QFile::encodeName(Path(QStringLiteral("MUSICA.MDB"))).constData(), &handle,
                        SQLITE_OPEN_READONLY, nullptr);
        jet::detail::InstallSqlFunctions(handle);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "SELECT CODIGO FROM CATALOGO WHERE TITULO LIKE ?1 ORDER BY TITULO, rowid", -1,
                           &statement, nullptr);
        const QByteArray utf8 = pattern.toUtf8();
        sqlite3_bind_text(statement, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        QStringList codes;
        while (sqlite3_step(statement) == SQLITE_ROW)
            codes << QString::number(sqlite3_column_int(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(handle);
        return codes;
    }
};

class PrefixSearch : public Catalogue, public ::testing::WithParamInterface<Search> {};

TEST_P(PrefixSearch, ListsWhatThePatternAloneGivesInTheSameOrderWithOrWithoutTheIndex)
{
    QStringList all;
    for (const QString& title : titles)
        all << Quoted(title);
    for (const char* title : invalidTitles)
        all << QStringLiteral("CAST(X'%1' AS TEXT)").arg(QString::fromLatin1(QByteArray(title).toHex()));
    all << QStringLiteral("NULL");
    Fill(all);
    ExpectTheSameSongs({QString::fromUtf8(GetParam().pattern)});
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, PrefixSearch,
    ::testing::Values(
        // As the searches write them: the typed text and a star.
        Search{"*"}, Search{"l*"}, Search{"L*"}, Search{"la*"}, Search{"la *"}, Search{"La n*"}, Search{"LA N*"},
        Search{"la noche*"}, Search{"La noche *"}, Search{"la ñ*"}, Search{"Lá*"}, Search{"n*"}, Search{"ñ*"},
        Search{"Ñ*"}, Search{"nz*"}, Search{"n\u0303*"}, Search{"canción*"}, Search{"CANCIÓN*"}, Search{"cancion*"},
        Search{"canci*"}, Search{"á*"}, Search{"Á*"}, Search{"a*"}, Search{"ǘ*"}, Search{"ü*"}, Search{"k*"},
        Search{"K*"}, Search{"\u212A*"}, Search{"s*"}, Search{"\u017F*"}, Search{"50%*"}, Search{"a_*"}, Search{"L'*"},
        Search{"z*"}, Search{"zoo*"}, Search{"{*"}, Search{"¡*"}, Search{"\U0001F3B5*"}, Search{"ω*"}, Search{"Ω*"},
        Search{"\uFEFF*"}, Search{"La noche \uFFFD*"}, Search{"La n\uFFFD*"}, Search{"\uFFFD*"}, Search{"\uFFFF*"},
        // A wildcard inside, or no star at the end.
        Search{"la n?che*"}, Search{"*noche*"}, Search{"[lm]a*"}, Search{"[!l]*"}, Search{"#*"}, Search{"la #*"},
        Search{"l*a"}, Search{"a[*]b*"}, Search{"a[?]b"}, Search{"a[[]*"}, Search{"La noche"}, Search{"la"},
        Search{"l?"}, Search{"La n[oñ]*"}, Search{"\U0001F3B5?*"}, Search{"?"}, Search{""}),
    [](const auto& testCase) { return "Pattern" + std::to_string(testCase.index); });

// Lists longer than a recordset reads at once are counted apart: the count
// is that of the pattern alone too.
TEST_F(Catalogue, LongListsAreCountedAsThePatternAloneMatches)
{
    const char* const starts[] = {"La noche", "LA NOCHE",       "la Noche", "Lá noche",
                                  "La ñoche", "\u212Ala noche", "La nube",  "\uFEFFLa noche"};
    QStringList all;
    for (int i = 0; i < 6000; ++i)
        all << Quoted(QString::fromUtf8(starts[i % std::size(starts)]) + QStringLiteral(" %1").arg(i));
    all << QStringLiteral("CAST(X'4C61206EFF636865' AS TEXT)");
    Fill(all);
    ExpectTheSameSongs({QStringLiteral("*"), QStringLiteral("l*"), QStringLiteral("la*"), QStringLiteral("la n*"),
                        QStringLiteral("LA NOCHE*"), QStringLiteral("la noche 1*"), QStringLiteral("la n?che*"),
                        QStringLiteral("[l]a n*"), QStringLiteral("la noche ##*")});
}

// Statements on the catalogue that stepped through a whole table, as SQLite
// counts them, on every connection opened while one lives.
class FullScans {
public:
    FullScans()
    {
        seen().clear();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Watch));
    }
    ~FullScans() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Watch)); }

    static QStringList& seen()
    {
        static QStringList statements;
        return statements;
    }

private:
    static int Watch(sqlite3* connection, const char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(connection, SQLITE_TRACE_PROFILE, &Told, nullptr);
        return SQLITE_OK;
    }

    static int Told(unsigned, void*, void* statement, void*)
    {
        auto* prepared = static_cast<sqlite3_stmt*>(statement);
        const QString sql = QString::fromUtf8(sqlite3_sql(prepared));
        if (sqlite3_stmt_status(prepared, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0) > 0 && sql.contains("CATALOGO"))
            seen() << sql;
        return 0;
    }
};

using SearchByTitle = StationFolder;

TEST_F(SearchByTitle, ReadsTheRangeOfTheTitlesIndexNotEveryRow)
{
    for (int code = 1; code <= 200; ++code)
        musica.Execute(QStringLiteral("INSERT INTO CATALOGO (CODIGO,TITULO) VALUES (%1,'Canción %1')").arg(code));
    const FullScans scans;
    jet::Database searched = jet::DBEngine().OpenDatabase(Path(QStringLiteral("MUSICA.MDB")));
    jet::Recordset prefix = searched.OpenRecordset(
        QStringLiteral("SELECT CODIGO,TITULO FROM CATALOGO WHERE TITULO LIKE 'canción 1*' ORDER BY TITULO"));
    EXPECT_EQ(prefix.RecordCount(), 111);
    EXPECT_TRUE(FullScans::seen().isEmpty()) << FullScans::seen().join('\n').toStdString();
    // A pattern that begins with a wildcard has no range: every row is read.
    jet::Recordset inside =
        searched.OpenRecordset(QStringLiteral("SELECT CODIGO FROM CATALOGO WHERE TITULO LIKE '*n 1*' ORDER BY TITULO"));
    EXPECT_EQ(inside.RecordCount(), 111);
    EXPECT_FALSE(FullScans::seen().isEmpty());
}

}  // namespace
