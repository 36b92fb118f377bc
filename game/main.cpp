#include "engine/Runner.h"

// QUOR_BUILT_FROM_DATA: this source tree's data folder, so a build runs without --data.
int main(int argc, char** argv) { return engine::RunMain(argc, argv, QUOR_BUILT_FROM_DATA); }
