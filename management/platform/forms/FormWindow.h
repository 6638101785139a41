#pragma once

#include <QWidget>

namespace forms {

class Form;

// The top-level window of a loaded form; hands closing and resizing to it,
// and keeps the keyboard on the controls in sight.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Tab and Shift+Tab reach only the controls the user can see.
    bool focusNextPrevChild(bool next) override;

private:
    Form& form_;
};

}  // namespace forms
