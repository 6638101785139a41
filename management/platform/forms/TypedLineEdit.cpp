/*
 * Holds back the change notice of text the user types into a single-line box until the keys queued
 * with it have been taken. TextChanged tells a change made by the program at once. A typed change
 * instead sets typed_, puts the box on an application-wide event filter and posts a zero-delay
 * timer. The timer tells the change unless a wait is going on, and then it tries again. Before
 * that, the filter tells it ahead of any input that is more than typing into that same box. Hiding
 * or destroying the box drops a change still untold.
 */
#include "forms/TypedLineEdit.h"

#include "forms/WaitWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace forms::detail {

namespace {

// Sees every input event of the application while a typed change waits to
// be told, and has it told before any input that is not more typing.
class InputAfterTyping : public QObject {
public:
    // Each box is added at most once per untold change, because TextChanged only adds it when
    // typed_ was false. The filter is installed only for the first box, so it watches input only
    // while some change waits.
    void Add(TypedLineEdit* edit)
    {
        if (edits_.empty())
            qApp->installEventFilter(this);
        edits_.push_back(edit);
    }

    void Remove(TypedLineEdit* edit)
    {
        // Removing a box that is not listed does nothing.
        edits_.erase(std::remove(edits_.begin(), edits_.end(), edit), edits_.end());
        // The filter goes away with the last waiting box, so input is no longer watched.
        if (edits_.empty())
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!IsInput(event))
            return false;
        // The list is copied because TellTyped calls Forget, which erases from edits_ while the
        // loop runs.
        const std::vector<TypedLineEdit*> edits = edits_;
        // For example, a key press 'a' sent to box A keeps A waiting, since A.Types is true. Box B
        // also waits, but B.Types is false for that event, so B's change is told before the key is
        // taken.
        for (TypedLineEdit* edit : edits)
            if (!edit->Types(receiver, event))
                edit->TellTyped();
        // The event is never swallowed: it goes on after the waiting changes have been told.
        return false;
    }

private:
    // Close is listed so that closing a window also has a waiting change told first.
    static bool IsInput(const QEvent* event)
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::Close: return true;
        default: return false;
        }
    }

    std::vector<TypedLineEdit*> edits_;
};

InputAfterTyping& TheInputAfterTyping()
{
    // A single filter is shared by every box. It is made on first use.
    static InputAfterTyping filter;
    return filter;
}

// Keys that only type: characters, erasing, the caret, with Shift at most.
bool OnlyTypes(const QKeyEvent* key)
{
    // Any modifier beyond Shift or the keypad makes the key more than typing; Ctrl+V, for example,
    // tells the waiting change before the paste.
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    // These keys count as more than typing, so a waiting change is told before they are handled.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return false;
    default: return true;
    }
}

}  // namespace

TypedLineEdit::TypedLineEdit(QWidget* parent, std::function<void()> changed)
    : QLineEdit(parent), changed_(std::move(changed))
{
    // Every change of the text, whether typed or set by the program, passes through TextChanged.
    connect(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
}

TypedLineEdit::~TypedLineEdit()
{
    Forget();
}

void TypedLineEdit::Forget()
{
    // Calling Forget twice is harmless: only a waiting change unregisters the box.
    if (!typed_)
        return;
    typed_ = false;
    TheInputAfterTyping().Remove(this);
}

void TypedLineEdit::hideEvent(QHideEvent* event)
{
    // A hidden box, for example one whose form closed, never tells its waiting change.
    Forget();
    QLineEdit::hideEvent(event);
}

void TypedLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Changes made while a key is handled count as typed. Changes from a menu paste or from
    // setText do not, so they are told at once.
    typing_ = true;
    QLineEdit::keyPressEvent(event);
    typing_ = false;
}

void TypedLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    typing_ = true;
    QLineEdit::inputMethodEvent(event);
    typing_ = false;
}

void TypedLineEdit::TextChanged()
{
    // A change set by the program includes any typed text, so the waiting change is dropped and
    // one notice covers both.
    if (!typing_) {
        // The text as it is now is told: a typed change waiting is part of it.
        Forget();
        changed_();
        return;
    }
    // A change already waits with its timer posted; the later keys only change the text it will
    // tell.
    if (typed_)
        return;
    typed_ = true;
    TheInputAfterTyping().Add(this);
    TellLater();
}

void TypedLineEdit::TellLater()
{
    // After the keys already queued, which come before it.
    QTimer::singleShot(0, this, [this] {
        // The change may have been told by the filter, or forgotten, before the timer fired.
        if (!typed_)
            return;
        // During a wait only non-user events are processed, so no handler may run yet; the timer
        // is posted again until the wait ends.
        if (Waiting())
            return TellLater();
        TellTyped();
    });
}

void TypedLineEdit::TellTyped()
{
    if (!typed_)
        return;
    // The box is forgotten before the handler runs, so a change the handler makes starts afresh.
    Forget();
    changed_();
}

bool TypedLineEdit::Types(const QObject* receiver, const QEvent* event) const
{
    // Events meant for another widget are never typing into this box.
    if (receiver != this)
        return false;
    switch (event->type()) {
    // Input-method text, such as composed characters, always counts as typing.
    case QEvent::InputMethod: return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: return OnlyTypes(static_cast<const QKeyEvent*>(event));
    default: return false;
    }
}

}  // namespace forms::detail
