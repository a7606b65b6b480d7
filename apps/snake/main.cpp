// The game's executable; everything it does is in the app area.
#include "platform/app/app.h"

int main(int argc, char** argv) { return snake::RunSnake(argc, argv); }
