// While one lives, the connection of a statement calls a function every few
// hundredths of a second as it runs, on the thread that runs it.
#pragma once

#include "Connection.h"

#include <QElapsedTimer>
#include <functional>

namespace jet::detail {

class Meanwhile {
public:
    Meanwhile(const Statement& statement, std::function<void()> call);
    ~Meanwhile();
    Meanwhile(const Meanwhile&) = delete;
    Meanwhile& operator=(const Meanwhile&) = delete;

private:
    static int Progress(void* self);

    sqlite3* handle_;
    std::function<void()> call_;
    QElapsedTimer sinceCall_;
};

}  // namespace jet::detail
