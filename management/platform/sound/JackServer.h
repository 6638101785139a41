// Whether the JACK server that clients of this process would reach answers.
#pragma once

namespace sound {

// Never starts a server; false at once when none runs.
bool JackServerAnswers();

}  // namespace sound
