#pragma once

#include <QLineEdit>

#include <functional>

namespace forms::detail {

// The line of a single-line text box, which tells each change of its text.
// A change made by the program is told at once. A change the user types is
// told once the keys typed with it have been taken: keys that queued up
// while the program was busy change the text one after another and are told
// as one change, with the text they leave. Any other input (a click, a key
// that does more than type, a key for another control) is taken only after
// the change was told; a box hidden meanwhile (its form closed) tells none.
class TypedLineEdit : public QLineEdit {
public:
    TypedLineEdit(QWidget* parent, std::function<void()> changed);
    ~TypedLineEdit() override;

    // Tells a change typed and not told yet.
    void TellTyped();
    // Whether an input event may go on before the change typed is told.
    bool Types(const QObject* receiver, const QEvent* event) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void TextChanged();
    void TellLater();
    void Forget();

    std::function<void()> changed_;
    bool typing_ = false;
    bool typed_ = false;  // a typed change not told yet
};

}  // namespace forms::detail
