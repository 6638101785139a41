#include "forms/TextBox.h"

#include "forms/Dispatch.h"
#include "forms/MsgBox.h"
#include "forms/TypedLineEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

namespace forms {

namespace {

// What a one-line box holds, as the text boxes the forms were drawn for; the
// line edit itself would cut a longer text short without a word.
constexpr int charactersHeld = 32767;

// "32 767": groups of three digits apart, which no line break splits.
QString Number(qsizetype n)
{
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

// A one-line box that refuses, saying so, a paste or a drop it cannot hold
// whole, whichever way it comes: keys, context menu, middle button.
class LineEdit final : public detail::TypedLineEdit {
public:
    LineEdit(QWidget* parent, std::function<void()> changed) : TypedLineEdit(parent, std::move(changed))
    {
        setMaxLength(charactersHeld);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Paste) && !Holds(Clipboard(QClipboard::Clipboard), true))
            return;
        TypedLineEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
            && !Holds(Clipboard(QClipboard::Selection), false))
            return;
        QLineEdit::mouseReleaseEvent(event);
    }

    void dropEvent(QDropEvent* event) override
    {
        // Text moved within the box makes it no longer.
        if (event->source() != this && !Holds(event->mimeData()->text(), false)) {
            event->ignore();
            return;
        }
        QLineEdit::dropEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* pasting = PasteIn(*menu)) {
            disconnect(pasting, &QAction::triggered, this, nullptr);
            connect(pasting, &QAction::triggered, this, [this] {
                if (Holds(Clipboard(QClipboard::Clipboard), true))
                    paste();
            });
        }
        menu->popup(event->globalPos());
    }

private:
    static QString Clipboard(QClipboard::Mode mode) { return QGuiApplication::clipboard()->text(mode); }

    // The standard menu's "Paste", known by its text, its shortcut after a tab.
    static QAction* PasteIn(const QMenu& menu)
    {
        const QString paste = QLineEdit::tr("&Paste");
        for (QAction* action : menu.actions())
            if (action->text().section(QLatin1Char('\t'), 0, 0) == paste)
                return action;
        return nullptr;
    }

    // Whether the box holds its text with inserted added (in place of the
    // selection, or not); when it does not, the user is told so.
    bool Holds(const QString& inserted, bool inPlaceOfSelection)
    {
        if (isReadOnly())
            return true;
        const qsizetype kept = text().size() - (inPlaceOfSelection ? selectedText().size() : 0);
        const qsizetype room = maxLength() - kept;
        if (inserted.size() <= room)
            return true;
        const QString refused =
            kept == 0 ? QStringLiteral("El texto que se pega tiene %1 caracteres y en la casilla caben %2: no se ha "
                                       "pegado.")
                            .arg(Number(inserted.size()), Number(maxLength()))
                      : QStringLiteral("El texto que se pega tiene %1 caracteres y en la casilla solo caben %2 más, "
                                       "de %3 en total: no se ha pegado.")
                            .arg(Number(inserted.size()), Number(room), Number(maxLength()));
        MsgBox(refused, vbOKOnly + vbExclamation);
        return false;
    }
};

}  // namespace

TextBox::TextBox(Container& in, Lines lines) : Control(in), lines_(lines)
{
}

QWidget* TextBox::CreateWidget(QWidget* parent)
{
    if (lines_ == Lines::Multi) {
        auto* edit = new QPlainTextEdit(parent);
        // Tab moves on to the next control, as in every other box.
        edit->setTabChangesFocus(true);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { detail::Raise(OnChange); });
        return edit;
    }
    return new LineEdit(parent, [this] { detail::Raise(OnChange); });
}

QString TextBox::Text() const
{
    if (lines_ == Lines::Multi)
        return static_cast<QPlainTextEdit*>(Widget())->toPlainText();
    return static_cast<QLineEdit*>(Widget())->text();
}

void TextBox::Text(const QString& text)
{
    if (Text() == text)
        return;
    if (lines_ == Lines::Multi)
        static_cast<QPlainTextEdit*>(Widget())->setPlainText(text);
    else
        static_cast<QLineEdit*>(Widget())->setText(text);
}

bool TextBox::Locked() const
{
    if (lines_ == Lines::Multi)
        return static_cast<QPlainTextEdit*>(Widget())->isReadOnly();
    return static_cast<QLineEdit*>(Widget())->isReadOnly();
}

void TextBox::Locked(bool locked)
{
    if (lines_ == Lines::Multi)
        static_cast<QPlainTextEdit*>(Widget())->setReadOnly(locked);
    else
        static_cast<QLineEdit*>(Widget())->setReadOnly(locked);
}

}  // namespace forms
