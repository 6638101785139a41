// How case is folded in LIKE patterns and in the collation ESLIKE: the
// simple case folding of each UTF-16 character, from a table kept in the
// source (CaseFolds.inc), never from the Qt a build machine has, so that an
// index in the order ESLIKE written by any version is read right by the next.
#pragma once

namespace jet::detail {

char16_t CaseFolded(char16_t unit);

}  // namespace jet::detail
