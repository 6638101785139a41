// forms::LongWork: while one lives, the program is busy with work of its own
// that takes a while (building what a search needs on a large file): the
// pointer is busy and the small waiting window shows the text given, as when
// the program waits for another program's lock; the windows keep painting
// each time the work says it goes on, and no handler runs meanwhile.
//
//   forms::LongWork espera("Preparando la búsqueda en MUSICA.MDB…");
//   db.Execute(crear, [&espera] { espera.GoesOn(); });
#pragma once

#include <QString>

namespace forms {

class LongWork {
public:
    explicit LongWork(const QString& text);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    void GoesOn();
};

}  // namespace forms
