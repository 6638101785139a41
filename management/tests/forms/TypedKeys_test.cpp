// Keys typed into a text box while the program is busy queue up; they are
// taken together and the box's Change comes once, for the text they leave,
// before anything else the user did meanwhile: real key and mouse events on
// the shown form.
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/TestSeam.h"
#include "forms/TextBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace ft = forms::test;

namespace {

class Busqueda : public forms::Form {
public:
    Busqueda()
    {
        Text1.OnChange = [this] { changes << Text1.Text(); };
        Command1.OnClick = [this] { seenByClick = changes; };
    }

    forms::TextBox Text1{*this};
    forms::CommandButton Command1{*this};

    QStringList changes;
    QStringList seenByClick;

private:
    void Design() override
    {
        Width(4500);
        Height(1500);
        Text1.Move(120, 120, 3000, 315);
        Command1.Move(3240, 120, 1000, 375);
        Command1.Caption("Buscar");
    }
};

// A key pressed and let go, queued for the box as the window system queues
// the keys typed while the program was busy.
void Queue(QWidget* box, const QString& text)
{
    for (const QChar letter : text) {
        const int key = letter.toUpper().unicode();
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(letter)));
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(letter)));
    }
}

// The program idle for a moment: what was queued is taken, and what that
// queued in turn.
void Idle()
{
    QTest::qWait(50);
}

Busqueda& Shown()
{
    Busqueda& form = forms::Get<Busqueda>();
    form.Show();
    form.Text1.SetFocus();
    return form;
}

TEST(TypedKeys, KeysQueuedTogetherRaiseOneChangeForTheTextTheyLeave)
{
    ft::Seam seam;
    Busqueda& form = Shown();
    Queue(form.Text1.Widget(), "noche");
    Idle();
    EXPECT_EQ(form.Text1.Text(), "noche");
    EXPECT_EQ(form.changes, QStringList({"noche"}));
    for (int erased = 0; erased < 3; ++erased)
        QCoreApplication::postEvent(form.Text1.Widget(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
    Idle();
    EXPECT_EQ(form.changes, QStringList({"noche", "no"}));
}

TEST(TypedKeys, KeysTypedOneByOneRaiseAChangeEach)
{
    ft::Seam seam;
    Busqueda& form = Shown();
    for (const char* letter : {"l", "a"}) {
        QTest::keyClicks(form.Text1.Widget(), letter);
        Idle();
    }
    EXPECT_EQ(form.changes, QStringList({"l", "la"}));
}

// Whatever comes after the keys sees the change they made: a click, a key
// that leaves the box.
TEST(TypedKeys, InputAfterTheKeysIsTakenOnceTheirChangeWasRaised)
{
    ft::Seam seam;
    Busqueda& form = Shown();
    Queue(form.Text1.Widget(), "la");
    QWidget* button = form.Command1.Widget();
    const QPoint middle = button->rect().center();
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, middle, button->mapToGlobal(middle),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, middle, button->mapToGlobal(middle),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    Idle();
    EXPECT_EQ(form.seenByClick, QStringList({"la"}));

    Queue(form.Text1.Widget(), " n");
    QCoreApplication::postEvent(form.Text1.Widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    Idle();
    EXPECT_EQ(form.changes, QStringList({"la", "la n"}));
    ASSERT_TRUE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(form.seenByClick, QStringList({"la", "la n"}));
}

TEST(TypedKeys, TheProgramSettingTheTextRaisesChangeAtOnce)
{
    ft::Seam seam;
    Busqueda& form = Shown();
    QTest::keyClicks(form.Text1.Widget(), "ab");
    form.Text1.Text("");
    EXPECT_EQ(form.changes, QStringList({""}));
    Idle();
    EXPECT_EQ(form.changes, QStringList({""}));
}

TEST(TypedKeys, AFormClosedBeforeItsKeysWereTakenRaisesNothingMore)
{
    ft::Seam seam;
    Busqueda& form = Shown();
    QTest::keyClicks(form.Text1.Widget(), "ab");
    form.Unload();
    Idle();
    EXPECT_EQ(form.changes, QStringList());
    EXPECT_TRUE(ft::Errors().empty());
}

}  // namespace
