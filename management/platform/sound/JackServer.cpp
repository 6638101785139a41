/*
 * Opens a JACK client with JackNoStartServer and closes it at once; success means a server
 * answered.
 */
#include "JackServer.h"

#include <jack/jack.h>

namespace sound {

bool JackServerAnswers()
{
    jack_status_t status{};
    jack_client_t* client = jack_client_open("varnook-check", JackNoStartServer, &status);
    if (client == nullptr)
        return false;
    jack_client_close(client);
    return true;
}

}  // namespace sound
