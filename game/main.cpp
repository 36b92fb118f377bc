#include "engine/Runner.h"

int main(int argc, char** argv) { return engine::RunMain(argc, argv); }
