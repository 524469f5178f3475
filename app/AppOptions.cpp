/*
 * Holds the one options object that every caller of Current shares.
 */
#include "app/AppOptions.h"

AppOptions& AppOptions::Current()
{
    static AppOptions options;
    return options;
}
