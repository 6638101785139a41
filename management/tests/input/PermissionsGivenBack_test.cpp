// File modes as station staff meet them at the forms (this program runs as
// an ordinary user): a save or a form that the file or its folder refuses
// says which of the two, leaves nothing beside the file, and goes through at
// the next click once the permission is given back.
#include "UserInput.h"

#include "support/FolderContents.h"
#include "support/StationFixture.h"

#include "menu/F_Menu.h"
#include "station/ProgramFolder.h"
#include "traffic/F_Clientes.h"

#include "forms/MsgBox.h"

#include <QFile>
#include <QFileInfo>

#include <ostream>
#include <sys/stat.h>

namespace ft = forms::test;

namespace {

class PermissionsGivenBack : public StationFixture {
protected:
    void TearDown() override { ExpectOnlyDatabaseErrorsShown(); }

    static void SetMode(const QString& path, mode_t mode)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    }

    // A new advertiser typed into the shown advertisers form.
    static void Escribir(F_Clientes& f, const QString& numero)
    {
        user::Click(f.B_Añadir);
        user::SelectAll();
        user::Type(numero);
        user::Click(f.T_Nombre);
        user::Type("Bar Pepe");
    }

    static QStringList Clientes() { return Rows(DornaPath(), "SELECT NUMERO,NOMBRE FROM CLIENTES", u' '); }

    QString Canonical() const { return QFileInfo(Folder()).canonicalFilePath(); }
};

}  // namespace

TEST_F(PermissionsGivenBack, ASaveRefusedForAReadOnlyFileGoesThroughOnceItIsWritableAgain)
{
    F_Clientes& f = forms::Get<F_Clientes>();
    ASSERT_TRUE(user::Shown(f));
    Escribir(f, "7");
    SetMode(DornaPath(), 0444);
    user::Click(f.B_Guardar);

    ASSERT_EQ(Prompts().size(), 1);
    for (const QString& named :
         {"No se puede usar la base de datos: el archivo «" + Canonical() + "/Dorna.MDB» es de solo lectura.\n",
          "Base de datos: " + DornaPath() + "\nInstrucción: INSERT INTO CLIENTES (NUMERO,NOMBRE,",
          QStringLiteral("No se ha guardado nada de esta operación.")})
        EXPECT_TRUE(Prompts()[0].contains(named)) << Prompts()[0].toStdString();
    EXPECT_EQ(f.T_Codigo.Text(), "7");
    EXPECT_EQ(f.T_Nombre.Text(), "Bar Pepe");

    SetMode(DornaPath(), 0644);
    user::Click(f.B_Guardar);
    EXPECT_EQ(Prompts().size(), 1);
    EXPECT_EQ(Clientes(), QStringList{"7 Bar Pepe"});
}

namespace {

struct Unwritable {
    const char* name;
    const char* changed;  // within the program folder; "" for the folder
    mode_t mode;  // then given back its own
    QString text;  // %1: the folder, as the file system names it; %2: the program folder
};

// Names the case in test listings.
void PrintTo(const Unwritable& c, std::ostream* out)
{
    *out << c.name;
}

class AFormOpenedWhile : public PermissionsGivenBack, public ::testing::WithParamInterface<Unwritable> {};

}  // namespace

// No form is open: the menu left no log or index beside the file, and
// SQLite would make them read-only, keeping the next start from writing it.
TEST_P(AFormOpenedWhile, ItsFileCannotBeWrittenSaysWhyLeavesNothingBesideItAndOpensOnceItCan)
{
    const Unwritable& c = GetParam();
    F_Menu& menu = forms::Get<F_Menu>();
    ASSERT_TRUE(user::Shown(menu));
    ASSERT_FALSE(QFile::exists(DornaPath() + "-shm"));
    const QString changed = *c.changed ? Path(QString::fromUtf8(c.changed)) : Folder();
    const mode_t own = QFileInfo(changed).isDir() ? 0755 : 0644;
    const auto before = FolderContents(Folder());
    SetMode(changed, c.mode);
    user::Click(menu.Command1);
    SetMode(changed, own);

    ASSERT_EQ(Prompts().size(), 1);
    EXPECT_EQ(Prompts()[0].toStdString(),
              (c.text.arg(Canonical(), Folder()) + "\n\nNo se ha guardado nada de esta operación.").toStdString());
    EXPECT_EQ(FolderContents(Folder()), before);

    bool shown = false;
    ft::WhenShown<F_Clientes>([&shown](F_Clientes& f) {
        shown = user::Shown(f);
        Escribir(f, "7");
        user::Click(f.B_Guardar);
    });
    user::Click(menu.Command1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Clientes(), QStringList{"7 Bar Pepe"});
    EXPECT_EQ(Prompts().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, AFormOpenedWhile,
    ::testing::Values(Unwritable{"TheFileIsReadOnly", "Dorna.MDB", 0444,
                                 "No se puede abrir la base de datos «%2/Dorna.MDB»: el archivo «%1/Dorna.MDB» es de "
                                 "solo lectura."},
                      Unwritable{"TheFolderIsReadOnly", "", 0555,
                                 "No se puede usar la base de datos: la carpeta «%1» es de solo lectura.\nBase de "
                                 "datos: %2/Dorna.MDB"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
