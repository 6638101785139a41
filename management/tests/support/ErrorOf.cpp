/*
 * Runs the step and turns any jet::Error it throws into that error's text.
 */
#include "support/ErrorOf.h"

#include "jet/Error.h"

QString ErrorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const jet::Error& error) {
        return error.Text();
    }
    return {};
}
