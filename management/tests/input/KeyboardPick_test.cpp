// Every list that picks on a double-click, opened as the user opens it, with
// two rows: a double-click on the second row, and Down then Return from the
// keyboard, hand the same thing to the same receiver. Real mouse and key
// events on the shown forms; the test seam answers their message boxes and
// runs the modal forms.

#include "UserInput.h"

#include "../programming/DialogosPrueba.h"

#include "music/F_Albun.h"
#include "music/F_Buscar_Musica.h"
#include "music/F_Interprete.h"
#include "music/F_Musica.h"
#include "programming/F_Buscar_Programa.h"
#include "programming/F_Buscar_Programacion.h"
#include "programming/F_Buscar_Rotacion.h"
#include "programming/F_PLaylist.h"
#include "programming/F_Programa_Propiedades.h"
#include "programming/F_Programacion.h"
#include "programming/F_Programacion_Propiedades.h"
#include "programming/F_Programas.h"
#include "programming/F_Rotacion.h"
#include "traffic/F_BLoques.h"
#include "traffic/F_Buscar_BLoques.h"
#include "traffic/F_Buscar_Clientes.h"
#include "traffic/F_Buscar_Publicidad.h"
#include "traffic/F_Clientes.h"
#include "traffic/F_Publicidad.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace ft = forms::test;

using Elegir = std::function<void(forms::MSFlexGrid&)>;

// One list under test. The suite pairs each one with both ways of picking, so every list runs once
// by mouse and once by keyboard.
struct Lista {
    const char* nombre;
    // The rows the list shows and what the user finds open before opening it.
    std::function<void()> preparar;
    // Opens the list as the user does and runs elegir on its grid once it is shown.
    std::function<void(const Elegir&)> abrir;
    // What the pick of the second row handed over, where its receiver shows it.
    std::function<QString()> recibido;
    // Compared with what recibido returns, after both have been turned into std::string.
    QString esperado;
    // A search closes on its pick; a form's own list, and a list that opens
    // an insertion dialog, stay.
    bool cierra = true;
};

// Lets gtest print a Lista parameter by its name.
void PrintTo(const Lista& lista, std::ostream* os)
{
    *os << lista.nombre;
}

// Raton double-clicks row 2; Teclado tabs to the grid, presses Down, then Return.
enum class Forma { Raton, Teclado };

void PrintTo(Forma forma, std::ostream* os)
{
    *os << (forma == Forma::Raton ? "Raton" : "Teclado");
}

// What a dialog opened by the pick was shown with.
QString& Mostrado()
{
    // Static storage shared by the handlers of dialogs that a pick opens and by the recibido
    // functions that read it. The test clears it before each case.
    static QString texto;
    return texto;
}

// A search dialog D opened by the user's click on a button of its opener.
template <class D>
std::function<void(const Elegir&)> Buscador(std::function<forms::CommandButton&()> boton)
{
    // Registers elegir for D before the click. boton is called only at click time, so calls such
    // as Mostrada inside it show the opener right then.
    return [boton](const Elegir& elegir) {
        ft::WhenShown<D>([elegir](D& d) {
            ASSERT_TRUE(user::Shown(d));
            elegir(d.LISTA);
        });
        user::Click(boton());
    };
}

// Form F, shown, and one of its own lists.
template <class F>
std::function<void(const Elegir&)> Formulario(forms::MSFlexGrid F::*lista)
{
    // No dialog to wait for here: the form is shown and elegir runs at once on the member grid
    // named by the pointer to member.
    return [lista](const Elegir& elegir) {
        F& f = forms::Get<F>();
        ASSERT_TRUE(user::Shown(f));
        elegir(f.*lista);
    };
}

template <class F>
F& Mostrada()
{
    F& f = forms::Get<F>();
    EXPECT_TRUE(user::Shown(f));
    return f;
}

class KeyboardPick : public DialogosPrueba, public ::testing::WithParamInterface<std::tuple<Lista, Forma>> {
public:
    // Static so that INSTANTIATE_TEST_SUITE_P can build the parameter list when tests are
    // registered, before any fixture exists.
    static std::vector<Lista> Listas();

protected:
    // Adds a song to the music database at MusicaPath. The title goes through SqlTexto, and every
    // other column gets a fixed value.
    static void Cancion(int codigo, const QString& titulo)
    {
        Execute(MusicaPath(), QString("INSERT INTO CATALOGO (CODIGO,TITULO,INTERPRETE,ALBUN,AÑO,SLOT,TIPO,RITMO,"
                                      "ESTILO,FICHERO,DURACION_VER,INTRO,PRESENTACION1,PRESENTACION2,radiaciones,"
                                      "COMENTARIO,estilo_n,ritmo_n,tipo_n) VALUES (%1,%2,'','',2006,'','','','',"
                                      "'-Vacio-','00:03:00',0,'-Vacio-','-Vacio-',0,'',0,0,0)")
                                  .arg(codigo)
                                  .arg(SqlTexto(titulo)));
    }

    static void Cliente(int numero, const QString& nombre)
    {
        Sql(QString("INSERT INTO CLIENTES (NUMERO,NOMBRE,TELEFONO,DIRECCION,NIF,COMENTARIO,POBLACION) "
                    "VALUES (%1,%2,'','','','','')")
                .arg(numero)
                .arg(SqlTexto(nombre)));
    }

    // Two contracts, 12 and 15; the entries that expect a contract expect 15, the second one
    // listed.
    static void Contratos()
    {
        Guardar({12, "verano.wav", "Verano", "Ana"});
        Guardar({15, "otono.wav", "Otoño", "Luis"});
    }

    // Contract 12 loaded in the contracts form, its placements listed.
    static void ContratoMostrado()
    {
        F_Publicidad& f = Mostrada<F_Publicidad>();
        std::int32_t orden = 12;
        f.Buscar(orden);
        double filtro = 12;
        f.Filtrar(filtro);
    }

    static void ProgramacionAbierta()
    {
        Programacion("P");
        Mostrada<F_Programacion>();
        Abrir("P");
    }
};

// Each entry prepares exactly two rows, and esperado is what picking the second one hands over.
std::vector<Lista> KeyboardPick::Listas()
{
    return {
        {"ContratoParaElFormularioDeContratos", [] { Contratos(); },
         Buscador<F_Buscar_Publicidad>([]() -> forms::CommandButton& { return Mostrada<F_Publicidad>().B_Buscar_P; }),
         [] {
             F_Publicidad& f = forms::Get<F_Publicidad>();
             return f.T_Orden.Text() + " " + f.T_Campaña.Text();
         },
         "15 Otoño"},
        {"ContratoParaElBloque",
         [] {
             Contratos();
             Bloque(QTime(10, 0), 0);
             QTime diez(10, 0);
             Mostrada<F_BLoques>().BuscarBLoques(diez);
         },
         Buscador<F_Buscar_Publicidad>([]() -> forms::CommandButton& { return forms::Get<F_BLoques>().Command1; }),
         [] {
             return Filas("SELECT ORDEN,BLOQUE FROM PUBLICIDAD_CONTENIDO").join('|') + " "
                    + forms::Get<F_BLoques>().L_Total.Caption();
         },
         "15 10:00:00 00:00:30"},
        {"ClienteParaElFormularioDeClientes",
         [] {
             Cliente(1, "Ana");
             Cliente(2, "Bar Sol");
         },
         Buscador<F_Buscar_Clientes>([]() -> forms::CommandButton& { return Mostrada<F_Clientes>().B_Buscar; }),
         [] {
             F_Clientes& f = forms::Get<F_Clientes>();
             return f.T_Codigo.Text() + " " + f.T_Nombre.Text();
         },
         "2 Bar Sol"},
        {"ClienteParaElContrato",
         [] {
             Cliente(1, "Ana");
             Cliente(2, "Bar Sol");
             user::Click(Mostrada<F_Publicidad>().B_Añadir_p);
         },
         Buscador<F_Buscar_Clientes>([]() -> forms::CommandButton& { return forms::Get<F_Publicidad>().Command1; }),
         [] {
             F_Publicidad& f = forms::Get<F_Publicidad>();
             return f.T_Cliente.Caption() + " " + f.L_Cliente_Nombre.Caption();
         },
         "2 Bar Sol"},
        {"Bloque",
         [] {
             Bloque(QTime(8, 0), 30);
             Bloque(QTime(10, 0), 60);
         },
         Buscador<F_Buscar_BLoques>([]() -> forms::CommandButton& { return Mostrada<F_BLoques>().B_Buscar; }),
         [] {
             F_BLoques& f = forms::Get<F_BLoques>();
             return f.T_hora.Value().time().toString("hh:mm:ss") + " " + f.L_Total.Caption();
         },
         "10:00:00 00:01:00"},
        {"Programacion",
         [] {
             Programacion("Mañanas");
             // Tardes has Monday on and Tuesday off, so the L and M flags read "10" when Tardes is
             // opened.
             Programacion("Tardes", "1,0,1,0,0,0,1");
         },
         Buscador<F_Buscar_Programacion>([]() -> forms::CommandButton& { return Mostrada<F_Programacion>().B_Buscar; }),
         [] {
             F_Programacion& f = forms::Get<F_Programacion>();
             return f.Caption() + " " + QString::number(f.L.Value()) + QString::number(f.M.Value());
         },
         "Programación [Tardes] 10"},
        {"Programa",
         [] {
             ProgramacionAbierta();
             Programa(QTime(8, 0), "Despertar", 3600);
             Programa(QTime(9, 0), "Magazine", 1800);
             // Registered while preparing, because the pick itself opens F_PLaylist and this
             // handler records what that dialog shows.
             ft::WhenShown<F_PLaylist>([](F_PLaylist& p) {
                 Mostrado() = p.L_Nombre.Caption() + " " + p.T_hora.Value().time().toString("hh:mm:ss");
             });
         },
         Buscador<F_Buscar_Programa>([]() -> forms::CommandButton& { return forms::Get<F_Programacion>().Command9; }),
         [] { return Mostrado(); }, "Magazine 09:00:00", false},
        {"Rotacion",
         [] {
             Rotacion("Noche");
             Rotacion("Pop");
             ft::WhenShown<F_Rotacion>([](F_Rotacion& r) { Mostrado() = r.L_Nombre.Caption(); });
         },
         // Its opener, "Rotaciones", is hidden.
         [](const Elegir& elegir) {
             ft::WhenShown<F_Buscar_Rotacion>([elegir](F_Buscar_Rotacion& d) {
                 ASSERT_TRUE(user::Shown(d));
                 elegir(d.LISTA);
             });
             forms::Get<F_Buscar_Rotacion>().Show(forms::vbModal);
         },
         [] { return Mostrado(); }, "Pop", false},
        {"CancionParaElCatalogo",
         [] {
             Cancion(5, "Cinco");
             Cancion(6, "Seis");
         },
         Buscador<F_Buscar_Musica>([]() -> forms::CommandButton& { return Mostrada<F_Musica>().B_Buscar; }),
         [] {
             F_Musica& f = forms::Get<F_Musica>();
             return f.T_Codigo.Text() + " " + f.T_Titulo.Text();
         },
         "6 Seis"},
        {"CancionParaLaProgramacion",
         [] {
             ProgramacionAbierta();
             Cancion(5, "Cinco");
             Cancion(6, "Seis");
         },
         Buscador<F_Buscar_Musica>([]() -> forms::CommandButton& { return forms::Get<F_Programacion>().Command5; }),
         [] { return Filas("SELECT TIPO,DESCRIPCION FROM PROGRAMACION WHERE PROGRAMACION='P'").join('|'); },
         "MUS Seis"},
        {"Interprete",
         [] {
             for (const char* nombre : {"Ana Belén", "Bosco"})
                 Execute(MusicaPath(), QString("INSERT INTO INTERPRETE (NOMBRE) VALUES (%1)").arg(SqlTexto(nombre)));
             user::Click(Mostrada<F_Musica>().B_Añadir);
         },
         Buscador<F_Interprete>([]() -> forms::CommandButton& { return forms::Get<F_Musica>().Command10; }),
         [] { return forms::Get<F_Musica>().T_Interprete.Text(); }, "Bosco"},
        {"Albun",
         [] {
             for (const char* nombre : {"Azul", "Rojo"})
                 Execute(MusicaPath(), QString("INSERT INTO ALBUN (NOMBRE) VALUES (%1)").arg(SqlTexto(nombre)));
             user::Click(Mostrada<F_Musica>().B_Añadir);
         },
         Buscador<F_Albun>([]() -> forms::CommandButton& { return forms::Get<F_Musica>().Command11; }),
         [] { return forms::Get<F_Musica>().T_Albun.Text(); }, "Rojo"},
        // The contracts form's list of blocks places the contract's spot.
        {"BloquesDelContrato",
         [] {
             Contratos();
             Bloque(QTime(8, 0), 0);
             Bloque(QTime(10, 0), 0);
             ContratoMostrado();
         },
         Formulario(&F_Publicidad::Lista1),
         [] {
             return Filas("SELECT ORDEN,BLOQUE FROM PUBLICIDAD_CONTENIDO").join('|') + " "
                    + forms::Get<F_Publicidad>().L_Pases.Caption();
         },
         "12 10:00:00 1", false},
        // Its blocks holding the contract: the click shows the block's spots,
        // the double-click takes the contract's out.
        {"InsertadasDelContrato",
         [] {
             Contratos();
             Bloque(QTime(8, 0), 30);
             Bloque(QTime(10, 0), 60);
             Colocar(QTime(8, 0), 12, 1, 30);
             Colocar(QTime(10, 0), 12, 1, 30);
             Colocar(QTime(10, 0), 15, 2, 30);
             ContratoMostrado();
         },
         Formulario(&F_Publicidad::lista2),
         [] {
             F_Publicidad& f = forms::Get<F_Publicidad>();
             QStringList bloque;
             // Starts at row 1, skipping the grid's first row, to collect the spots of the block
             // being shown.
             for (int fila = 1; fila < f.lista3.Rows(); ++fila)
                 bloque << f.lista3.TextMatrix(fila, 1);
             // Taking contract 12 out of the 10:00 block leaves only its 08:00 placement. The
             // 10:00 block then lists only contract 15, which gives "08:00:00 15".
             return Filas("SELECT BLOQUE FROM PUBLICIDAD_CONTENIDO WHERE ORDEN=12").join('|') + " " + bloque.join('|');
         },
         "08:00:00 15", false},
        {"ContenidoDelPrograma",
         [] {
             Programa(QTime(10, 0), "Magazine", 120);
             // Rows 1 and 2 last 60 and 120 seconds, so picking the second one shows tema2.wav
             // with 00:02:00.
             for (int numero : {1, 2})
                 Sql(QString("INSERT INTO PROGRAMAS_CONTENIDO (HORA,NUMERO,NOMBRE,FICHERO,TIEMPO,TIEMPO_VER) "
                             "VALUES (%1,%2,'tema%2.wav','/audio/tema%2.wav',%3,%4)")
                         .arg(SqlHora(QTime(10, 0)))
                         .arg(numero)
                         .arg(numero * 60)
                         .arg(SqlTexto(Tiempo(numero * 60))));
             QTime diez(10, 0);
             Mostrada<F_Programas>().BuscarProgramas(diez);
             ft::WhenShown<F_Programa_Propiedades>(
                 [](F_Programa_Propiedades& p) { Mostrado() = p.T_Nombre.Text() + " " + p.L_Duracion.Caption(); });
         },
         Formulario(&F_Programas::LISTA), [] { return Mostrado(); }, "tema2.wav 00:02:00", false},
        {"FilasDeLaProgramacion",
         [] {
             Programacion("P");
             EditorPrueba::Fila("P", QTime(8, 0), "MUS", "Primera", "00:01:00", QTime(8, 1), "/audio/1.wav");
             EditorPrueba::Fila("P", QTime(9, 0), "FIC", "Segunda", "00:01:00", QTime(9, 1), "/audio/2.wav");
             Mostrada<F_Programacion>();
             Abrir("P");
             ft::WhenShown<F_Programacion_Propiedades>([](F_Programacion_Propiedades& p) {
                 Mostrado() = p.L_Nombre.Caption() + " " + p.T_Inicio.Value().time().toString("hh:mm:ss");
             });
         },
         Formulario(&F_Programacion::LISTA), [] { return Mostrado(); }, "Segunda 09:00:00", false},
    };
}

TEST_P(KeyboardPick, TheSecondRowPickedHandsOverWhatItShows)
{
    const auto& [lista, forma] = GetParam();
    // Cleared here so that a value left by an earlier case cannot satisfy this one.
    Mostrado().clear();
    lista.preparar();
    bool abierta = true;
    lista.abrir([&abierta, forma = forma](forms::MSFlexGrid& grid) {
        // The grid's first row plus the two prepared rows makes 3; any other count means the
        // preparation went wrong.
        ASSERT_EQ(grid.Rows(), 3);
        if (forma == Forma::Raton) {
            user::DoubleClickAt(grid, user::Cell(grid, 2));
        } else {
            ASSERT_TRUE(user::TabTo(grid));
            user::Press(Qt::Key_Down);
            // Checks that Down moved to row 2, so Return picks the same row the double-click does.
            ASSERT_EQ(grid.Row(), 2);
            user::Press(Qt::Key_Return);
        }
        // Read right after the pick: a search that closed on it reports false, and a list that
        // stays reports true.
        abierta = grid.Parent().Loaded();
    });
    // Compared as std::string, so a failure prints both texts in readable form.
    EXPECT_EQ(lista.recibido().toStdString(), lista.esperado.toStdString());
    EXPECT_TRUE(Prompts().isEmpty()) << Prompts().join('|').toStdString();
    EXPECT_EQ(abierta, !lista.cierra);
}

// Builds the case name from the list name plus the way of picking, for example "Bloque_Teclado".
std::string Nombre(const ::testing::TestParamInfo<KeyboardPick::ParamType>& caso)
{
    return std::string(std::get<Lista>(caso.param).nombre)
           + (std::get<Forma>(caso.param) == Forma::Raton ? "_Raton" : "_Teclado");
}

// Sixteen lists combined with two ways of picking make 32 cases.
INSTANTIATE_TEST_SUITE_P(EveryList, KeyboardPick,
                         ::testing::Combine(::testing::ValuesIn(KeyboardPick::Listas()),
                                            ::testing::Values(Forma::Raton, Forma::Teclado)),
                         Nombre);

}  // namespace
