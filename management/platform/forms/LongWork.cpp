#include "forms/LongWork.h"

#include "forms/WaitWindow.h"

namespace forms {

LongWork::LongWork(const QString& text)
{
    // Shown at once, and painted before the work begins.
    detail::WaitStarted(text, std::chrono::milliseconds(0));
    detail::WaitGoesOn();
}

LongWork::~LongWork()
{
    detail::WaitEnded();
}

void LongWork::GoesOn()
{
    detail::WaitGoesOn();
}

}  // namespace forms
