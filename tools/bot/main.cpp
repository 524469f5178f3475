/*
 * Hands the command line to BotRun::Main, whose result becomes the exit status.
 */
#include "tools/bot/BotRun.h"

int main(int argc, char** argv) { return BotRun::Main(argc, argv); }
