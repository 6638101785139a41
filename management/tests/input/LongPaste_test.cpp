// A text longer than a box holds, pasted or dropped as a person does, is
// refused with a message that says so, and the box keeps what it had; one
// that fits goes in whole and is saved whole. Nothing is cut short.

#include "UserInput.h"

#include "support/StationFixture.h"

#include "station/ProgramFolder.h"
#include "traffic/F_Clientes.h"

#include "forms/MsgBox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <functional>

namespace ft = forms::test;

namespace {

using LongPaste = StationFixture;

void Paste(forms::TextBox&)
{
    user::Press(Qt::Key_V, Qt::ControlModifier);
}

void PasteWithShiftInsert(forms::TextBox&)
{
    user::Press(Qt::Key_Insert, Qt::ShiftModifier);
}

// "Pegar" chosen with the pointer from the box's own menu.
void PasteFromTheMenu(forms::TextBox& control)
{
    QWidget* box = control.Widget();
    QContextMenuEvent opened(QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &opened);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    const auto paste = std::find_if(items.begin(), items.end(), [](const QAction* item) {
        return item->text().startsWith(QLineEdit::tr("&Paste"));
    });
    ASSERT_NE(paste, items.end());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*paste).center());
}

// The clipboard's text dragged from another program and dropped on the box.
void Drop(forms::TextBox& box)
{
    user::DropText(box, QApplication::clipboard()->text());
}

}  // namespace

TEST_F(LongPaste, ATextLongerThanTheBoxHoldsIsRefusedSayingSoAndOneThatFitsGoesInWhole)
{
    struct Case {
        const char* what;
        QString typed;
        bool selected;  // all the box holds, which the paste takes the place of
        int pasted;  // characters
        std::function<void(forms::TextBox&)> put;
        QString message;  // empty when it fits; digits grouped by no-break spaces
    };
    const Case cases[] = {
        {"a megabyte into the empty box", "", false, 1048576, Paste,
         "El texto que se pega tiene 1\u00A0048\u00A0576 caracteres y en la casilla caben 32\u00A0767: "
         "no se ha pegado."},
        {"one more than the room left", "Bar ", false, 32764, PasteWithShiftInsert,
         "El texto que se pega tiene 32\u00A0764 caracteres y en la casilla solo caben 32\u00A0763 más, "
         "de 32\u00A0767 en total: no se ha pegado."},
        {"a megabyte pasted from the box's menu", "Bar ", false, 1048576, PasteFromTheMenu,
         "El texto que se pega tiene 1\u00A0048\u00A0576 caracteres y en la casilla solo caben 32\u00A0763 más, "
         "de 32\u00A0767 en total: no se ha pegado."},
        {"a megabyte dropped", "Bar ", false, 1048576, Drop,
         "El texto que se pega tiene 1\u00A0048\u00A0576 caracteres y en la casilla solo caben 32\u00A0763 más, "
         "de 32\u00A0767 en total: no se ha pegado."},
        {"as much as the room left, from the box's menu", "Bar ", false, 32763, PasteFromTheMenu, ""},
        {"in place of the selection, as much as the box holds", "Bar Pepe", true, 32767, Paste, ""},
    };
    F_Clientes& f = forms::Get<F_Clientes>();
    ASSERT_TRUE(user::Shown(f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user::Click(f.B_Añadir);
        user::Click(f.T_Nombre);
        user::Type(c.typed);
        if (c.selected)
            user::SelectAll();
        QApplication::clipboard()->setText(QString(c.pasted, u'x'));
        const size_t shown = ft::Messages().size();
        c.put(f.T_Nombre);

        if (c.message.isEmpty()) {
            EXPECT_EQ(ft::Messages().size(), shown);
            EXPECT_EQ(f.T_Nombre.Text(), (c.selected ? QString() : c.typed) + QString(c.pasted, u'x'));
        } else {
            ASSERT_EQ(ft::Messages().size(), shown + 1);
            EXPECT_EQ(ft::Messages().back().Prompt.toStdString(), c.message.toStdString());
            EXPECT_EQ(ft::Messages().back().Buttons, forms::vbOKOnly + forms::vbExclamation);
            EXPECT_EQ(f.T_Nombre.Text(), c.typed);
        }
    }
    user::Click(f.B_Guardar);
    EXPECT_EQ(Rows(DornaPath(), "SELECT NOMBRE FROM CLIENTES"), QStringList{QString(32767, u'x')});
    ExpectNoUntrappedErrors();
}
