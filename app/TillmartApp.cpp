#include "app/TillmartApp.h"

int TillmartApp::Main(int, char**) { return 0; }
