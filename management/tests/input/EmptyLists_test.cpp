// A double-click, and Return, on the empty list of every list dialog, opened
// as the user opens it, with real mouse and key events: the dialog stays open
// and hands nothing to its opener.

#include "UserInput.h"

#include "support/StationFixture.h"

#include "music/F_Albun.h"
#include "music/F_Buscar_Musica.h"
#include "music/F_Interprete.h"
#include "music/F_Musica.h"
#include "programming/F_Buscar_Programa.h"
#include "programming/F_Buscar_Programacion.h"
#include "programming/F_Buscar_Rotacion.h"
#include "programming/F_Programacion.h"
#include "programming/F_Programas.h"
#include "programming/F_Rotacion.h"
#include "traffic/F_BLoques.h"
#include "traffic/F_Buscar_BLoques.h"
#include "traffic/F_Buscar_Clientes.h"
#include "traffic/F_Buscar_Publicidad.h"
#include "traffic/F_Clientes.h"
#include "traffic/F_Publicidad.h"

#include <QTest>
#include <QWidget>

#include <functional>

namespace {

namespace ft = forms::test;

// One entry per dialog: the name it is recorded under when shown, how the user opens it, and a
// check on its opener that the loop runs after the dialog has gone.
struct Lista {
    // Compared with the last entry of ft::ShownModally(), so it must match the name the record
    // gives the dialog.
    const char* dialogo;
    // Queues what the user does once the dialog is shown, then opens it.
    std::function<void(std::function<void(forms::Form&, forms::MSFlexGrid&)>)> abrir;
    // The opener shows nothing that came from the dialog.
    std::function<bool()> intacto;
};

// Registers the handler for Dialogo before running the opener's action, so the handler is already
// in place when that action shows the dialog.
template <class Dialogo>
Lista De(const char* dialogo, std::function<void()> abrir, std::function<bool()> intacto)
{
    return {dialogo,
            [abrir](std::function<void(forms::Form&, forms::MSFlexGrid&)> usuario) {
                // Hands over the dialog's own LISTA grid, so every Dialogo used here needs an
                // MSFlexGrid member named LISTA.
                ft::WhenShown<Dialogo>([usuario](Dialogo& d) { usuario(d, d.LISTA); });
                abrir();
            },
            intacto};
}

class EmptyLists : public StationFixture {};

TEST_F(EmptyLists, ADoubleClickOrReturnOnAnEmptyListLeavesTheDialogOpenAndHandsNothingOver)
{
    // Starts a new song and types "Escrito" as its performer and album. The F_Interprete and
    // F_Albun entries then check that "Escrito" is still there, which shows the empty pick wrote
    // nothing back.
    const auto musicaNueva = [] {
        F_Musica& f = forms::Get<F_Musica>();
        ft::Click(f.B_Añadir);
        f.T_Interprete.Text("Escrito");
        f.T_Albun.Text("Escrito");
        return &f;
    };
    const Lista listas[] = {
        De<F_Buscar_Publicidad>(
            "F_Buscar_Publicidad", [] { ft::Click(forms::Get<F_Publicidad>().B_Buscar_P); },
            [] { return forms::Get<F_Publicidad>().T_Orden.Text().isEmpty(); }),
        De<F_Buscar_Clientes>(
            "F_Buscar_Clientes", [] { ft::Click(forms::Get<F_Clientes>().B_Buscar); },
            [] { return !forms::Get<F_Clientes>().B_Eliminar.Enabled(); }),
        De<F_Buscar_BLoques>(
            "F_Buscar_BLoques", [] { ft::Click(forms::Get<F_BLoques>().B_Buscar); },
            [] { return !forms::Get<F_BLoques>().B_Eliminar.Enabled(); }),
        De<F_Buscar_Programacion>(
            "F_Buscar_Programacion", [] { ft::Click(forms::Get<F_Programacion>().B_Buscar); },
            [] { return !forms::Get<F_Programacion>().Frame2.Enabled(); }),
        De<F_Buscar_Programa>(
            "F_Buscar_Programa", [] { ft::Click(forms::Get<F_Programas>().B_Buscar); },
            [] { return forms::Get<F_Programas>().T_Nombre.Text().isEmpty(); }),
        // Its opener, "Rotaciones", is hidden.
        De<F_Buscar_Rotacion>(
            "F_Buscar_Rotacion", [] { forms::Get<F_Buscar_Rotacion>().Show(forms::vbModal); },
            [] { return forms::detail::FindForm(typeid(F_Rotacion)) == nullptr; }),
        De<F_Buscar_Musica>(
            "F_Buscar_Musica", [] { ft::Click(forms::Get<F_Musica>().B_Buscar); },
            [] { return !forms::Get<F_Musica>().B_Eliminar.Enabled(); }),
        De<F_Interprete>(
            "F_Interprete", [musicaNueva] { ft::Click(musicaNueva()->Command10); },
            [] { return forms::Get<F_Musica>().T_Interprete.Text() == "Escrito"; }),
        De<F_Albun>(
            "F_Albun", [musicaNueva] { ft::Click(musicaNueva()->Command11); },
            [] { return forms::Get<F_Musica>().T_Albun.Text() == "Escrito"; }),
    };
    // Runs the dialogs one after another in the same test; UnloadAll at the end of each pass lets
    // the next one start from unloaded forms.
    for (const Lista& lista : listas) {
        SCOPED_TRACE(lista.dialogo);
        // Counted before opening, so the check after it counts only this dialog's showing.
        const size_t mostrados = ft::ShownModally().size();
        // Starts at -1 and abierto starts at false, so a handler that never ran fails both checks
        // instead of passing them.
        int filas = -1;
        bool abierto = false;
        lista.abrir([&](forms::Form& dialogo, forms::MSFlexGrid& grid) {
            // The mouse and key events below need the window on screen; sent earlier, they could
            // miss the grid.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo.Surface()->window()));
            // Read before any input; 1 means the grid holds its first row and no data rows, which
            // makes the list empty.
            filas = grid.Rows();
            // Aims below the last row, where no row lies, so the double-click lands on the grid
            // but on no entry.
            user::DoubleClickAt(grid, user::BelowTheRows(grid));
            ASSERT_TRUE(user::TabTo(grid));
            user::Press(Qt::Key_Return);
            // Read inside the handler, after both the double-click and Return, so it reports
            // whether either of them closed the dialog.
            abierto = dialogo.Loaded();
        });
        // Shown once, and no dialog of its own opened on the double-click.
        EXPECT_EQ(ft::ShownModally().size(), mostrados + 1);
        // Together with the count of one more, this means the dialog itself was the only modal
        // showing, and nothing else opened from the double-click or Return.
        EXPECT_EQ(ft::ShownModally().back(), lista.dialogo);
        EXPECT_EQ(filas, 1);
        EXPECT_TRUE(abierto);
        EXPECT_TRUE(lista.intacto());
        forms::UnloadAll();
    }
    // Checked once, after every dialog has had its turn.
    ExpectNoUntrappedErrors();
}

}  // namespace
