/*
 * Keeps one process-wide wait state behind the four free functions. Started counts nesting, and
 * only the outermost call records the text, the delay before the window, the clock and the busy
 * pointer. GoesOn is called again and again by the waiting code. It shows the window once the
 * delay has passed, refreshes the seconds and processes events other than user input, so windows
 * keep painting. Ended undoes one Started, and the last one hides the window and gives the pointer
 * back.
 */
#include "forms/WaitWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace forms::detail {

namespace {

class WaitWindow {
public:
    void Started(const QString& text, std::chrono::milliseconds windowAfter)
    {
        // An inner wait keeps the outer one's text and clock. Each Started needs its own Ended to
        // bring depth_ back to zero.
        if (depth_++ > 0)
            return;
        text_ = text;
        windowAfter_ = windowAfter;
        clock_.start();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }

    void GoesOn()
    {
        // A wait met while painting for an outer one just sleeps.
        if (depth_ != 1 || painting_)
            return;
        // For example, with windowAfter at 500 ms and 1234 ms gone, the window is made on this
        // call and shows "1 s".
        const std::chrono::milliseconds waited(clock_.elapsed());
        if (waited >= windowAfter_ && !window_)
            ShowWindow();
        if (window_)
            ShowSeconds(std::chrono::duration_cast<std::chrono::seconds>(waited));
        painting_ = true;
        // User input stays queued, so no key or click handler runs during the wait. painting_
        // keeps a GoesOn reached from inside processEvents from processing events again.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        painting_ = false;
    }

    void Ended()
    {
        // Only the outermost Ended tears down; inner ones just lower the count.
        if (--depth_ > 0)
            return;
        // Hidden before it goes, so that the keyboard goes back to the form.
        if (window_)
            window_->hide();
        // Resetting destroys the window, and with it its labels, which it owns.
        window_.reset();
        QApplication::restoreOverrideCursor();
    }

    bool Waiting() const { return depth_ > 0; }

private:
    void ShowWindow()
    {
        // It only tells: the keyboard stays with the form that waits.
        window_ = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                         | Qt::WindowDoesNotAcceptFocus);
        window_->setObjectName(QStringLiteral("WaitWindow"));
        window_->setWindowTitle(QApplication::applicationName());
        // The window is shown without being activated, so focus stays with the waiting form.
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        auto* layout = new QVBoxLayout(window_.get());
        auto* text = new QLabel(text_, window_.get());
        text->setObjectName(QStringLiteral("WaitText"));
        // Plain text keeps the wait text from being read as rich text markup.
        text->setTextFormat(Qt::PlainText);
        seconds_ = new QLabel(window_.get());
        layout->addWidget(text);
        layout->addWidget(seconds_);
        // -1 matches no count of seconds, so the first ShowSeconds always writes the label.
        shownSeconds_ = -1;
        window_->show();
    }

    void ShowSeconds(std::chrono::seconds waited)
    {
        // The label is only rewritten when the whole number of seconds changes.
        if (waited.count() == shownSeconds_)
            return;
        shownSeconds_ = int(waited.count());
        seconds_->setText(QStringLiteral("%1 s").arg(shownSeconds_));
    }

    int depth_ = 0;
    bool painting_ = false;
    QString text_;
    std::chrono::milliseconds windowAfter_{0};
    QElapsedTimer clock_;
    std::unique_ptr<QWidget> window_;
    QLabel* seconds_ = nullptr;
    int shownSeconds_ = -1;
};

WaitWindow& TheWaitWindow()
{
    // A single state serves the whole program and is made on first use.
    static WaitWindow window;
    return window;
}

}  // namespace

void WaitStarted(const QString& text, std::chrono::milliseconds windowAfter)
{
    TheWaitWindow().Started(text, windowAfter);
}

void WaitGoesOn()
{
    TheWaitWindow().GoesOn();
}

void WaitEnded()
{
    TheWaitWindow().Ended();
}

bool Waiting()
{
    return TheWaitWindow().Waiting();
}

}  // namespace forms::detail
