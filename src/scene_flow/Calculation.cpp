/*
 * Registers the component with no fields; its Start and Update do nothing.
 */
#include "scene_flow/Calculation.h"

QUOR_REGISTER(Calculation) {}
