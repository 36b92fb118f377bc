/*
 * Opens the word and event name to scene data, but not the found flag.
 */
#include "puzzles/WordData.h"

namespace Quor::VantorJam {

QUOR_REGISTER(WordData) { type.Field("_word", &WordData::_word).Field("_eventName", &WordData::_eventName); }

} // namespace Quor::VantorJam
