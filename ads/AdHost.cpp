/*
 * Defines the host pointer, null until a host such as DesktopAdHost sets it.
 */
#include "ads/AdHost.h"

AdHost* AdHost::current = nullptr;
