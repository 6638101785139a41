#pragma once

#include "forms/Control.h"

#include <functional>

namespace forms {

enum class Lines { Single, Multi };

class TextBox : public Control {
public:
    explicit TextBox(Container& in, Lines lines = Lines::Single);

    QString Text() const;
    // Raises OnChange when the text differs.
    void Text(const QString& text);
    bool Locked() const;
    void Locked(bool locked);

    // Raised at each change of the text. In a single-line box, keys the user typed together
    // (queued up while the program was busy) raise it once, with the text
    // they leave, before any other input is taken.
    std::function<void()> OnChange;

private:
    QWidget* CreateWidget(QWidget* parent) override;
    Lines lines_;
};

}  // namespace forms
