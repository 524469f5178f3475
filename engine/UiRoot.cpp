#include "engine/UiRoot.h"
