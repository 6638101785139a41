#include "Meanwhile.h"

#include <sqlite3.h>

namespace jet::detail {

namespace {

// SQLite's steps between two looks at the clock: some microseconds.
constexpr int stepsBetweenLooks = 10000;
// Often enough for a window to paint smoothly.
constexpr qint64 millisecondsBetweenCalls = 40;

}  // namespace

Meanwhile::Meanwhile(const Statement& statement, std::function<void()> call)
    : handle_(sqlite3_db_handle(statement.get())), call_(std::move(call))
{
    sinceCall_.start();
    sqlite3_progress_handler(handle_, stepsBetweenLooks, &Meanwhile::Progress, this);
}

Meanwhile::~Meanwhile()
{
    sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
}

int Meanwhile::Progress(void* self)
{
    auto* meanwhile = static_cast<Meanwhile*>(self);
    if (meanwhile->sinceCall_.elapsed() >= millisecondsBetweenCalls) {
        meanwhile->call_();
        meanwhile->sinceCall_.restart();
    }
    return 0;  // go on
}

}  // namespace jet::detail
