// Velor Dozorudizo: the program window and the game behind it.
#include "start.h"

int main(int argc, char** argv) { return dozo::ProgrammLaufen(argc, argv); }
