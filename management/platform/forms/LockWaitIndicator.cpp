/*
 * Links the database engine's lock waits to the shared waiting window. One observer, made on first
 * use, turns a wait's start, progress and end into WaitStarted, WaitGoesOn and WaitEnded. The
 * window shows only once a wait lasts 300 ms.
 */
#include "forms/LockWaitIndicator.h"

#include "forms/WaitWindow.h"
#include "jet/Engine.h"

#include <QFileInfo>

namespace forms::detail {

namespace {

// A lock held for a moment only changes the pointer.
constexpr std::chrono::milliseconds windowAfter{300};

class LockWaitIndicator final : public jet::LockWaitObserver {
public:
    void LockWaitStarted(const QString& path) override
    {
        const QFileInfo file(path);
        // The text names the file waited for and its folder.
        WaitStarted(
            QStringLiteral("Esperando a que otro programa libere %1…\n%2").arg(file.fileName(), file.absolutePath()),
            windowAfter);
    }

    void LockWaitGoesOn(const QString&, std::chrono::milliseconds) override { WaitGoesOn(); }

    void LockWaitEnded() override { WaitEnded(); }
};

LockWaitIndicator& Indicator()
{
    // Lives until the program ends, so the pointer handed to the engine stays valid.
    static LockWaitIndicator indicator;
    return indicator;
}

}  // namespace

void WatchLockWaits()
{
    jet::DBEngine().WatchLockWaits(&Indicator());
}

}  // namespace forms::detail
