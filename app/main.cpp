/*
 * Hands the command line to TillmartApp::Main and returns its exit code.
 */
#include "app/TillmartApp.h"

int main(int argc, char** argv) { return TillmartApp::Main(argc, argv); }
